#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/challenge/ChallengeUIBase.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace tw {

class ChallengeUIHomeScore;
class SaveManager;

// The challenge home screen: the hand of weapons, the period best, the ranking, the time left
// in the period and the way to start, to the prizes, to the weapons and back.
class ChallengeUIHome : public ChallengeUIBase {
  public:
    static constexpr int kSlots = 5;
    static constexpr int kRedrawCost = 20;

    std::vector<engine::Ref<engine::UIImage>> weaponImages;
    std::vector<engine::Ref<engine::UIImage>> weaponSkillImages;
    std::vector<engine::Ref<engine::UIImage>> weaponBgImages;
    engine::Ref<engine::Text> textHighScore;
    std::string weaponBgNormal;
    std::string weaponBgNull;
    engine::Ref<engine::Text> timer;
    engine::Ref<ChallengeUIHomeScore> score;
    engine::Ref<engine::Text> BtnStartText;
    engine::Ref<engine::Text> team;
    engine::Ref<engine::GameObject> weaponPanel;
    engine::Ref<engine::GameObject> timerGroup;
    engine::Ref<engine::GameObject> scoreGroup;
    std::array<engine::Vector3, kSlots> weaponPos{};

    // Draws a new hand of up to five distinct unlocked weapons, in draw order.
    static void DrawHand(SaveManager& save);

    void OnClickStart();
    void OnClickBack();
    void OnClickGift();
    void OnClickWepaon();
    void OnClickChangeWeapon();
    void RefreshWeapons();
    void ShowTimer();
    void OnDefeat(int lastScore);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace tw
