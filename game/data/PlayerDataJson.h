#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// Every field of the record in declaration order; X(name) once per field. The stored text, the
// mapping in both directions and the conversion to and from PlayerData all follow this list.
// clang-format off
#define TW_PLAYER_DATA_FIELDS(X) \
    X(coin) X(diamond) X(level) X(weapons) X(weaponequiped) X(highscore) X(mute) \
    X(vibrate) X(adweapons) X(juices) X(achievements) X(achievement_finished) \
    X(achievement_equiped) X(vip) X(last_signin_date) X(total_signin_count) \
    X(isSignin) X(firstLottery) X(newEquipWeapons) X(newAchiments) \
    X(weaponLotteryCount) X(last_weaponLottery_date) X(firstGame) \
    X(firstFourPickOne) X(firstTryWeapon) X(firstPlayGame) X(firstJuiceLottery) \
    X(firstWeaponLottery) X(last_freeLottery_date) X(firstFail) X(firstOpenSignIn) \
    X(firstOpenMainMenu) X(firstOpenGameScene) X(firstFlyKnife) X(firstKnifeMiss) \
    X(firstOpenContinued) X(bonusPassed) X(freeWeaponLottery) X(finishFirstLevel) \
    X(bank) X(bankBuyed) X(videoCoin) X(videoDiamond) X(challenge_weapons) \
    X(challenge_highscore) X(challenge_weapon_clear) X(lastplayday) X(playday) \
    X(rateus) X(playername) X(challenge_tutorial)
// clang-format on

namespace tw {

// The stored form of the player record: PlayerData's fields with plain ints for counters and
// "id,count" texts for the two maps. Absent keys read as zero, empty text or an empty list.
class PlayerDataJson {
  public:
    int coin = 0;
    int diamond = 0;
    int level = 0;
    std::vector<int> weapons;
    int weaponequiped = 0;
    int highscore = 0;
    int mute = 0;
    int vibrate = 0;
    std::vector<std::string> adweapons;
    std::vector<int> juices;
    std::vector<std::string> achievements;
    std::vector<int> achievement_finished;
    int achievement_equiped = 0;
    int vip = 0;
    std::string last_signin_date;
    int total_signin_count = 0;
    int isSignin = 0;
    int firstLottery = 0;
    std::vector<int> newEquipWeapons;
    std::vector<int> newAchiments;
    std::vector<int> weaponLotteryCount;
    std::string last_weaponLottery_date;
    int firstGame = 0;
    int firstFourPickOne = 0;
    int firstTryWeapon = 0;
    int firstPlayGame = 0;
    int firstJuiceLottery = 0;
    int firstWeaponLottery = 0;
    std::string last_freeLottery_date;
    int firstFail = 0;
    int firstOpenSignIn = 0;
    int firstOpenMainMenu = 0;
    int firstOpenGameScene = 0;
    int firstFlyKnife = 0;
    int firstKnifeMiss = 0;
    int firstOpenContinued = 0;
    int bonusPassed = 0;
    int freeWeaponLottery = 0;
    int finishFirstLevel = 0;
    int bank = 0;
    int bankBuyed = 0;
    int videoCoin = 0;
    int videoDiamond = 0;
    std::vector<int> challenge_weapons;
    int challenge_highscore = 0;
    int challenge_weapon_clear = 0;
    int lastplayday = 0;
    int playday = 0;
    int rateus = 0;
    std::string playername;
    int challenge_tutorial = 0;

    // One object, fields in declaration order.
    nlohmann::ordered_json ToJson() const;
    // Compact JSON text of ToJson (invalid UTF-8 in texts becomes U+FFFD).
    std::string ToText() const;
    // Maps an object by field name. Nothing when j is not an object or a present field has
    // the wrong kind; error then says which field. Numbers with a fraction are truncated.
    static std::optional<PlayerDataJson> FromJson(const nlohmann::json& j,
                                                  std::string* error = nullptr);
    // Maps an object keeping every field that reads: a field of the wrong kind (or a number
    // outside 32 bits) takes its value in defaults, a list drops the entries that do not
    // read; each such repair is described in repairs.
    static PlayerDataJson Repaired(const nlohmann::json& object, const PlayerDataJson& defaults,
                                   std::vector<std::string>& repairs);
};

}  // namespace tw
