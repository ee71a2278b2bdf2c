#pragma once

#include "game/data/AchievementConfig.h"
#include "game/data/AudioRow.h"
#include "game/data/ChallengeRow.h"
#include "game/data/FruitConfig.h"
#include "game/data/JuiceConfig.h"
#include "game/data/LevelRow.h"
#include "game/data/LotteryPrize.h"
#include "game/data/NameRow.h"
#include "game/data/SignConfig.h"
#include "game/data/SkillConfig.h"
#include "game/data/TableSchema.h"
#include "game/data/WeaponCatalog.h"
#include "game/data/WeaponConfig.h"

namespace tw {

// The description of every column-oriented table of "Config/", read by TableLoader for the
// game and for the validator alike. A new column is one line here and a field of its row.
class Tables {
  public:
    static const TableSchema<LevelRow>& LevelList(const char* name = "level_list");
    static const TableSchema<WeaponCatalog>& WeaponCatalogTable();
    static const TableSchema<WeaponConfig>& WeaponList();
    static const TableSchema<JuiceConfig>& JuiceList();
    static const TableSchema<SkillConfig>& SkillList();
    static const TableSchema<AudioRow>& AudioList();
    static const TableSchema<FruitConfig>& FruitList();
    static const TableSchema<AchievementConfig>& AchievementList();
    static const TableSchema<SignConfig>& SignIn();
    // The two wheels' tables share one description.
    static const TableSchema<LotteryPrize>& JuiceLottery();
    static const TableSchema<LotteryPrize>& DailyLottery();
    static const TableSchema<ChallengeRow>& ChallengeList();
    static const TableSchema<NameRow>& Names();
};

}  // namespace tw
