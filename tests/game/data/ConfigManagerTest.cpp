/*
 * Builds a ConfigManager over small fixture tables and checks the records, level window, faults
 * and log lines that come out. A test first stores a save record through the fixture, then
 * constructs the manager, which reads the tables and fills the window from the record's level.
 * Later moves of the window need the record's level changed first and PreloadLevel called after
 * it. The tables come from the search roots that the world sets, so a test wanting other tables
 * must switch roots before it constructs the manager.
 */
#include "game/data/ConfigManager.h"

#include <gtest/gtest.h>

#include "engine/platform/LogCapture.h"
#include "game/app/frame/ResourceHelper.h"
#include "game/data/DataTestWorld.h"
#include "game/data/LEVEL_TYPE.h"

namespace tw {
namespace {

using engine::testing::LogCapture;
using testing::DataTestWorld;

// The ids keep the iteration order of levelConfigs, so comparing them with Range also proves that
// they ascend without gaps.
std::vector<int> WindowIds(const ConfigManager& config) {
    std::vector<int> ids;
    for (const auto& [id, level] : config.levelConfigs) ids.push_back(id);
    return ids;
}

// Both ends are included: Range(2, 3) gives 2 and 3, and a first above last gives an empty list.
// The last value must stay below the largest int, because the counter steps once past it.
std::vector<int> Range(int first, int last) {
    std::vector<int> ids;
    for (int i = first; i <= last; ++i) ids.push_back(i);
    return ids;
}

struct ConfigManagerTest : ::testing::Test {
    // Declared before save, so the record is destroyed while the store and event bus of the world
    // still stand.
    DataTestWorld world;
    LogCapture log;

    // A save record at the given level (and owning and wearing the given weapon).
    SaveManager& Save(int level, int weapon = 1) {
        // The inner {1, weapon} becomes a JSON array, because its first element is not a string.
        // With the default weapon the list is [1, 1], so weapon 1 is merely named twice.
        nlohmann::json j = {{"level", level}, {"weapons", {1, weapon}}, {"weaponequiped", weapon}};
        world.StoreJson(j.dump());
        save = std::make_unique<SaveManager>();
        return *save;
    }
    // Owns the record that the manager under test reads. Each call of Save replaces it and
    // destroys the previous one, so a reference from an earlier call must not be used afterwards.
    std::unique_ptr<SaveManager> save;
};

TEST_F(ConfigManagerTest, FixtureTablesReadWithoutFaults) {
    ConfigManager config(Save(1));
    EXPECT_TRUE(config.Faults().Empty());
    // The streamed front() is evaluated only when the check fails, which means the list has a
    // line, so it is never called on an empty one.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(ConfigManagerTest, WindowHoldsTenLevelsFromTheCurrentOneAndMovesOnAfterAWin) {
    ConfigManager config(Save(1));
    EXPECT_EQ(WindowIds(config), Range(1, 10));
    // The level is raised by hand, standing in for a win. PreloadLevel then drops level 1 and adds
    // level 11, so the window still holds ten.
    save->playerData.level.SetValue(2);
    config.PreloadLevel(1);
    EXPECT_EQ(WindowIds(config), Range(2, 11));
}

// The stored level is the largest int, and the window is expected to start at kMaxLevel instead.
// That constant must leave room for nine more levels, or the ids would overflow.
TEST_F(ConfigManagerTest, TheWindowAtTheLastLevelThereCanBeStaysInRange) {
    ConfigManager config(Save(2147483647));
    const int last = SaveManager::kMaxLevel;
    EXPECT_EQ(WindowIds(config), Range(last, last + 9));
}

TEST_F(ConfigManagerTest, FixedLevelsTakeTheirRowsAndAMarkerMakesABonusLevel) {
    ConfigManager config(Save(1));
    const auto& l1 = config.levelConfigs.at(1);
    EXPECT_EQ(l1.pieces, (std::vector<std::string>{"f1a", "f1b"}));
    EXPECT_EQ(l1.pieceindex, 1);
    EXPECT_EQ(l1.type, static_cast<int>(LEVEL_TYPE::NORMAL));
    EXPECT_FALSE(l1.bonus);
    EXPECT_FALSE(config.levelConfigs.at(2).bonus);

    // Level 3: a marker row, then a row of two alternatives and its closing row.
    const auto& l3 = config.levelConfigs.at(3);
    EXPECT_TRUE(l3.bonus);
    // An ASSERT, since the lines below index both pieces and must not run on a shorter list.
    ASSERT_EQ(l3.pieces.size(), 2u);
    EXPECT_TRUE(l3.pieces[0] == "f3a" || l3.pieces[0] == "f3b") << l3.pieces[0];
    EXPECT_EQ(l3.pieces[1], "f3c");
    EXPECT_EQ(l3.pieceindex, 5);
    EXPECT_EQ(config.levelConfigs.at(4).pieces, std::vector<std::string>{"f4"});
}

// Each run builds a new manager and so draws again for level 3. With even odds, 200 runs give
// about 100 hits with a standard deviation near 7, so the open bounds 60 and 140 lie more than
// five deviations away. A chance failure is very unlikely, while a clearly lopsided draw is
// caught.
TEST_F(ConfigManagerTest, AlternativesAreDrawnUniformly) {
    int drawnA = 0;
    for (int run = 0; run < 200; ++run) {
        ConfigManager config(Save(1));
        drawnA += config.levelConfigs.at(3).pieces[0] == "f3a";
    }
    EXPECT_GT(drawnA, 60);
    EXPECT_LT(drawnA, 140);
}

TEST_F(ConfigManagerTest, LoopPartIsFoundAtTheEndOfTheList) {
    ConfigManager config(Save(1));
    EXPECT_EQ(config.lastLevelIndex, 15);
    // One entry for each of the four looped levels that the window tests cycle through; the first
    // equals lastLevelIndex.
    EXPECT_EQ(config.lastLevels, (std::vector<int>{15, 18, 21, 24}));
}

TEST_F(ConfigManagerTest, LoopedLevelsContinueTheNumberingAndTakeTurns) {
    struct Expected {
        int id;
        std::vector<std::string> pieces;
        bool bonus;
    };
    const std::vector<std::string> loop1{"L1a", "L1b"}, loop2{"L2a"}, loop3{"L3a", "L3b"},
        loop4{"L4a"};
    // Level 11 is near the end of the twelve fixed levels.
    ConfigManager config(Save(11));
    EXPECT_EQ(WindowIds(config), Range(11, 20));
    const Expected expected[] = {
        {11, {"f11"}, false}, {12, {"f12"}, false}, {13, loop1, false}, {14, loop2, false},
        {15, loop3, true},    {16, loop4, false},   {17, loop1, false}, {18, loop2, false},
        {19, loop3, true},    {20, loop4, false},
    };
    // From level 13 on the pieces follow (level - 1) mod 4: 13 gives 0 and so loop1, 15 gives 2
    // and so loop3, the bonus one. The id is streamed so that a failure names its level.
    for (const auto& e : expected) {
        const auto& level = config.levelConfigs.at(e.id);
        EXPECT_EQ(level.pieces, e.pieces) << e.id;
        EXPECT_EQ(level.bonus, e.bonus) << e.id;
        EXPECT_EQ(level.type, static_cast<int>(LEVEL_TYPE::NORMAL)) << e.id;
    }
    save->playerData.level.SetValue(12);
    config.PreloadLevel(1);
    EXPECT_EQ(WindowIds(config), Range(12, 21));
    // Level 21 is the one newly added, and 20 mod 4 is 0, so the turn is back at the first looped
    // level.
    EXPECT_EQ(config.levelConfigs.at(21).pieces, loop1);
}

TEST_F(ConfigManagerTest, PlayerBeyondTheFixedLevelsStartsInTheLoop) {
    ConfigManager config(Save(30));
    EXPECT_EQ(WindowIds(config), Range(30, 39));
    // Slot (level - 1) mod 4: level 30 plays the second looped level.
    EXPECT_EQ(config.levelConfigs.at(30).pieces, std::vector<std::string>{"L2a"});
    // 30 mod 4 is 2, the third looped level and the only bonus one; level 33 below gives 32 mod 4
    // = 0, the first.
    EXPECT_TRUE(config.levelConfigs.at(31).bonus);
    EXPECT_EQ(config.levelConfigs.at(33).pieces, (std::vector<std::string>{"L1a", "L1b"}));
}

// The manager starts with the first list's window, so the check of ten ids shows that the second
// load replaces entries instead of adding to them. Levels 3 and 5 fit slots 2 and 0 of a loop of
// four.
TEST_F(ConfigManagerTest, SecondLevelListReplacesTheWindow) {
    ConfigManager config(Save(1));
    config.LoadLevelConfigB();
    EXPECT_EQ(WindowIds(config), Range(1, 10));
    EXPECT_EQ(config.levelConfigs.at(2).pieces, (std::vector<std::string>{"b2a", "b2b"}));
    EXPECT_EQ(config.levelConfigs.at(3).pieces, std::vector<std::string>{"B3"});
    EXPECT_EQ(config.levelConfigs.at(5).pieces, std::vector<std::string>{"B1"});
}

TEST_F(ConfigManagerTest, WeaponsSkipPackagesAndNumbersConvert) {
    ConfigManager config(Save(1));
    EXPECT_EQ(config.weaponConfigs.size(), 4u);
    EXPECT_FALSE(config.weaponConfigs.count(4));  // type 7
    const auto& w2 = config.weaponConfigs.at(2);
    // Rounding down would give -2 here, so this value tells truncation from flooring.
    EXPECT_EQ(w2.skill, -1);  // -1.9 truncated toward zero
    EXPECT_FLOAT_EQ(w2.score, 1.5f);
    EXPECT_FLOAT_EQ(config.weaponConfigs.at(1).score, 1.f);  // a whole number in a float column
    EXPECT_EQ(config.weaponConfigs.at(5).adunlock, 2);       // 2.7
    EXPECT_EQ(config.weaponConfigs.at(3).image, "dao_3");
    EXPECT_EQ(config.weaponCatalogConfigs.at(5).order, 5);
}

TEST_F(ConfigManagerTest, EquippedPackageWeaponIsReplacedByWeaponOne) {
    auto& s = Save(1, 4);
    // The record itself still accepts weapon 4 on loading. The replacement happens in the
    // manager's constructor, which is why the constructor needs a record it can change.
    EXPECT_EQ(s.GetWeaponEquiped(), 4);
    // Events and writes are measured from here, after Save, because storing the record writes to
    // the store as well. What is counted then belongs to the manager alone: one event and one
    // write.
    world.events.seen.clear();
    const int writes = world.store->WriteCount();
    ConfigManager config(s);
    EXPECT_EQ(s.GetWeaponEquiped(), 1);
    EXPECT_EQ(world.events.seen, std::vector<std::string>{"OnChangeWeapon:1"});
    EXPECT_EQ(world.store->WriteCount(), writes + 1);
    EXPECT_EQ(nlohmann::json::parse(world.StoredJson())["weaponequiped"], 1);

    world.events.seen.clear();
    ConfigManager again(Save(1, 5));
    EXPECT_TRUE(world.events.seen.empty());
    // Read through save, because the second call of Save destroyed the record that s refers to.
    EXPECT_EQ(save->GetWeaponEquiped(), 5);
}

TEST_F(ConfigManagerTest, RecordsOfTheSmallerTables) {
    ConfigManager config(Save(1));
    EXPECT_FALSE(config.fruitConfigs.at(11).HasJuice());
    // The table's word "null" is kept as plain text, and HasJuice still answers false for it.
    EXPECT_EQ(config.fruitConfigs.at(11).juice, "null");
    EXPECT_TRUE(config.fruitConfigs.at(0).HasJuice());
    EXPECT_EQ(config.fruitConfigs.at(11).bosscreate, "banana");
    EXPECT_EQ(config.fruitConfigs.at(14).preload, 8);
    EXPECT_FLOAT_EQ(config.fruitConfigs.at(14).scale, 0.9f);

    ASSERT_EQ(config.achievementConfigs.size(), 2u);
    const auto c = config.achievementConfigs[0].frontcolor;
    EXPECT_FLOAT_EQ(c.r, 1.f);
    // In steps of 1/255, only 128/255 (about 0.50196) lies within this tolerance.
    EXPECT_NEAR(c.g, 0.502f, 0.0005f);
    EXPECT_FLOAT_EQ(c.b, 0.f);
    EXPECT_FLOAT_EQ(c.a, 1.f);
    EXPECT_EQ(config.achievementConfigs[1].fruit, -1);

    EXPECT_EQ(config.juiceConfigs.at(21).ingame, 1);
    EXPECT_FLOAT_EQ(config.skillConfigs.at(101).param1, 0.5f);
    EXPECT_EQ(config.skillConfigs.at(7).energy, 5);
    EXPECT_EQ(config.audioConfig.file, (std::vector<std::string>{"sfx_click", "sfx_darts"}));
    EXPECT_FLOAT_EQ(config.audioConfig.volume[1], 1.f);
    EXPECT_EQ(config.signConfigs.at(7).type, 3);
    EXPECT_EQ(config.juiceLotteryConfigs.at(2).quantity, 5);
    EXPECT_EQ(config.dailyLotteryConfigs.at(2).quantity, 10);
    EXPECT_EQ(config.dailyLotteryConfigs.at(3).troop, 4);
    // The alternatives stay one comma-separated text here; they are not split on loading.
    EXPECT_EQ(config.challengeJson.pieces[1], "c2a,c2b");
    EXPECT_EQ(config.challengeJson.repeat, (std::vector<int>{0, 1, 0}));
}

TEST_F(ConfigManagerTest, SettingsAndFixedValues) {
    // The flag is static, so it is cleared first; finding it true later proves that loading the
    // settings set it. It is cleared again at the end so that it does not leak into other tests.
    ResourceHelper::levelFilesEnabled = false;
    ConfigManager config(Save(1));
    EXPECT_DOUBLE_EQ(config.gameConfig.knife_create_delay.value, 0.25);
    EXPECT_EQ(config.gameConfig.knife_create_delay.desc, "extra seconds");
    EXPECT_EQ(config.gameConfig.boss_split_min.value, 2);  // 2.9 truncated
    EXPECT_EQ(config.gameConfig.boss_split_max.value, 3);
    EXPECT_EQ(config.gameConfig.vip_open.value, 0);
    EXPECT_EQ(config.gameConfig.video_coin.value, 50);
    EXPECT_TRUE(ResourceHelper::levelFilesEnabled);  // ab_hotfix 1
    EXPECT_EQ(config.gameLife, 1);
    EXPECT_EQ(config.bankType, 2);
    EXPECT_EQ(config.abHotfix, 1);
    EXPECT_EQ(config.interstitialCount, 3);
    EXPECT_EQ(config.interstitialDelay, 30);
    EXPECT_EQ(config.interstitialType, 1);
    ResourceHelper::levelFilesEnabled = false;
}

TEST_F(ConfigManagerTest, MalformedTablesKeepWhatReadsAndNameFileAndKeyOnce) {
    const std::string fixtures = TW_FIXTURES_DIR;
    // Roots are searched in order: a table found in the malformed folder hides the good one, and
    // the remaining tables come from the second root.
    DataTestWorld::UseTables({fixtures + "/data/malformed", fixtures + "/data"});
    ConfigManager config(Save(1));

    // "weapon_list": a text in "type" (row 3) and an "audio" column one short (row 4).
    EXPECT_EQ(config.weaponConfigs.size(), 2u);
    EXPECT_TRUE(config.weaponConfigs.count(1) && config.weaponConfigs.count(2));
    // "fruit_list": id 0 twice keeps the first.
    EXPECT_EQ(config.fruitConfigs.at(0).name, "apple");
    EXPECT_EQ(config.fruitConfigs.size(), 2u);
    // "achievement_list": an unreadable colour leaves the tier, in white.
    ASSERT_EQ(config.achievementConfigs.size(), 2u);
    // A bad colour costs only that field, whereas a bad weapon row above is dropped whole.
    EXPECT_EQ(config.achievementConfigs[0].frontcolor, engine::Color::White());
    // "skill_list" is cut short: nothing.
    EXPECT_TRUE(config.skillConfigs.empty());
    // "game_config": an unreadable and a missing value keep their defaults.
    EXPECT_DOUBLE_EQ(config.gameConfig.knife_create_delay.value, 0);
    EXPECT_EQ(config.gameConfig.video_coin.value, 0);
    EXPECT_EQ(config.gameConfig.boss_split_max.value, 3);
    // The other tables are untouched.
    EXPECT_EQ(WindowIds(config), Range(1, 10));

    // The order matters, because faults and log lines are compared index by index. An empty key
    // stands for a file that could not be read as a whole.
    const struct {
        const char* file;
        const char* key;
    } faults[] = {
        {"Config/weapon_list.json", "audio"},
        {"Config/weapon_list.json", "type"},
        {"Config/game_config.json", "knife_create_delay"},
        {"Config/game_config.json", "video_coin"},
        {"Config/skill_list.json", ""},
        {"Config/fruit_list.json", "id"},
        {"Config/achievement_list.json", "frontcolor"},
    };
    // Both sizes are asserted first, since the loop indexes the two lists by the length of this
    // table.
    ASSERT_EQ(config.Faults().All().size(), std::size(faults));
    ASSERT_EQ(log.lines.size(), std::size(faults));
    for (std::size_t i = 0; i < std::size(faults); ++i) {
        const auto& f = config.Faults().All()[i];
        EXPECT_EQ(f.file, faults[i].file) << i;
        EXPECT_EQ(f.key, faults[i].key) << i;
        // rfind with position 0 can match only at the very start, so a result of 0 means the line
        // begins with the file name.
        EXPECT_EQ(log.lines[i].rfind(faults[i].file, 0), 0u) << log.lines[i];
    }
}

TEST_F(ConfigManagerTest, LoopPartWithTooFewLevelsGivesOnlyTheFixedOnes) {
    const std::string fixtures = TW_FIXTURES_DIR;
    DataTestWorld::UseTables({fixtures + "/data/shortloop", fixtures + "/data"});
    ConfigManager config(Save(2));
    // The fixed levels end at 3 and the loop adds none, so the window holds two levels instead of
    // ten.
    EXPECT_EQ(WindowIds(config), Range(2, 3));
    EXPECT_EQ(config.levelConfigs.at(3).pieces, (std::vector<std::string>{"s3a", "s3b"}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("Config/level_list.json: /levelend [levelend]", 0), 0u)
        << log.lines[0];
    save->playerData.level.SetValue(4);
    config.PreloadLevel(1);  // nothing left to add, and nothing breaks
    // Level 4 has no entry, yet the old window stays as it was and is not emptied.
    EXPECT_EQ(WindowIds(config), Range(2, 3));
}

// Both loaders are static and need no manager or save record, only the table roots that the
// fixture's world has set.
TEST_F(ConfigManagerTest, NamesAndTranslationsForTheirOwnReaders) {
    EXPECT_EQ(ConfigManager::LoadNames().names,
              (std::vector<std::string>{"MangoTango", "KiwiKnight"}));
    const auto lang = ConfigManager::LoadLang();
    ASSERT_EQ(lang.size(), 2u);
    EXPECT_EQ(lang[0].key, "tip_1");  // file order
    EXPECT_EQ(lang[0].translations.at("cn"), "网络");
    EXPECT_EQ(lang[1].translations.at("pt-br"), "Fase");
}

}  // namespace
}  // namespace tw
