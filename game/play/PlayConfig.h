#pragma once

#include <string>

#include "engine/core/Vector3.h"

namespace tw {

class ConfigManager;
class SaveManager;
class PlayerData;
class FruitConfig;
class WeaponConfig;
class SkillConfig;
class LevelConfig;

// What play reads from the tables and the save record, absorbing absent managers and rows:
// a missing value yields nothing or the shipped default and play goes on.
class PlayConfig {
  public:
    static PlayerData* Player();

    static const FruitConfig* Fruit(int id);
    static const WeaponConfig* Weapon(int id);
    static const SkillConfig* SkillRecord(int id);
    static const LevelConfig* Level(int level);

    static int GameLife();
    static float KnifeCreateDelay();
    static int BossSplitMin();
    static int BossSplitMax();
    static int EquippedWeapon();
    static int CurrentLevel();

    // The fruit record's fields play uses, with neutral values for a missing row.
    static float FruitScale(int type);
    static std::string FruitName(int type);
    // A reference into the table (empty when none): asked at every cut.
    static const std::string& FruitEffect(int type);
    static bool FruitIsBoss(int type);
    static std::string FruitBossCreate(int type);
    static int FruitAudio(int type);

    static void PlaySFX(int sfx);
    static void VibrateFruitCut();
    // Analytics reports of play.
    static void ReportFirstKnife();
    static void ReportFirstKnifeMiss();
    static void ReportRecordStartTime(int kind);
    static void ReportEnterMainMenu();
    static void ReportEnterGame();
    // The currency panel's coin fly-in from a world position.
    static void CoinProdution(int count, const engine::Vector3& from);
    static void DiamondProdution(int count, const engine::Vector3& from);
};

}  // namespace tw
