// The tables shipped in assets/Config must read without a single fault.
#include <gtest/gtest.h>

#include "engine/platform/LogCapture.h"
#include "game/data/ConfigManager.h"
#include "game/data/DataTestWorld.h"

namespace tw {
namespace {

TEST(ShippedTablesTest, EveryTableReadsWithoutAFault) {
    testing::DataTestWorld world;
    testing::DataTestWorld::UseTables(std::string(TW_SOURCE_DIR) + "/assets");
    engine::testing::LogCapture log;
    SaveManager save;
    ConfigManager config(save);
    engine::DataErrors faults;
    const auto names = ConfigManager::LoadNames(&faults);
    const auto lang = ConfigManager::LoadLang(&faults);

    EXPECT_TRUE(config.Faults().Empty());
    EXPECT_TRUE(faults.Empty());
    for (const auto& line : log.lines) ADD_FAILURE() << line;

    // Enough came through to play: the window, every weapon and the loop of four levels.
    EXPECT_EQ(config.levelConfigs.size(), 10u);
    EXPECT_EQ(config.lastLevels.size(), 4u);
    EXPECT_EQ(config.weaponConfigs.size(), 80u);
    EXPECT_EQ(config.fruitConfigs.size(), 18u);
    EXPECT_FALSE(config.achievementConfigs.empty());
    EXPECT_FALSE(names.names.empty());
    EXPECT_FALSE(lang.empty());
}

}  // namespace
}  // namespace tw
