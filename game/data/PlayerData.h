#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/data/FakeInt.h"

namespace tw {

// Everything the player owns and every one-shot flag, as held in memory while the game runs.
// Field order is the order of the stored record (see PlayerDataJson).
class PlayerData {
  public:
    FakeInt coin;
    FakeInt diamond;
    FakeInt level = 1;
    std::vector<int> weapons{1};
    FakeInt weaponequiped = 1;
    FakeInt highscore;
    int mute = 0;
    int vibrate = 1;
    std::map<int, int> adweapons;  // weapon id -> rewarded-ad views
    std::vector<int> juices;
    std::map<int, int> achievements;  // achievement id -> progress count
    std::vector<int> achievement_finished;
    int achievement_equiped = 0;
    FakeInt vip;
    std::string last_signin_date;  // month/day/year; empty = never
    int total_signin_count = 0;
    FakeInt isSignin;
    FakeInt firstLottery;
    std::vector<int> newEquipWeapons;
    std::vector<int> newAchiments;
    std::vector<int> weaponLotteryCount;
    std::string last_weaponLottery_date;  // day/month/year; empty = never
    FakeInt firstGame;
    FakeInt firstFourPickOne;
    FakeInt firstTryWeapon;
    int firstPlayGame = 0;
    int firstJuiceLottery = 0;
    int firstWeaponLottery = 0;
    std::string last_freeLottery_date;  // day/month/year/hour/minute/second; empty = never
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
    FakeInt bank = -1;
    FakeInt bankBuyed;
    FakeInt videoCoin;
    FakeInt videoDiamond;
    std::vector<FakeInt> challenge_weapons;
    FakeInt challenge_highscore;
    int challenge_weapon_clear = 0;
    int lastplayday = 0;  // yyyyMMdd
    int playday = 0;
    int rateus = 0;
    std::string playername;
    int challenge_tutorial = 0;
};

}  // namespace tw
