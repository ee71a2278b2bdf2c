/*
 * Exercises the helpers used during development: building a level list from table columns, the
 * touch gesture that unlocks weapons, and the keyboard shortcuts that change the player's record.
 * The gesture and the key sequences are both small state machines that remember how far the input
 * has come and start over on a wrong step. The shortcuts are checked by what they leave in the
 * player's data and in the store.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/GameWorld.h"
#include "game/app/AbHotFix.h"
#include "game/challenge/ChallengeToptenSave.h"
#include "game/dev/CheatToolkit.h"
#include "game/dev/EditorToolkit.h"
#include "game/dev/LevelSelection.h"

namespace tw {
namespace {

// Rows gather into an open level until a row with levelend 1 or 11 closes it. Rows 1 and 2 make
// level 1 and row 4 makes level 2, while the 2 on row 3 marks the level closed before it as bonus.
// The 11 on row 6 closes level 3 with type 1. A level's pieceindex comes from its first row, here
// 5.
TEST(LevelSelectionTest, RowsMakeLevelsAndABonusRowMarksTheLevelItEnds) {
    const auto levels = LevelSelection::BuildLevels(R"({
        "id":       [1, 2, 3, 4, 5, 6, 7],
        "pieces":   ["a", "b", "x", "c", "d,e,f", "g", "h"],
        "levelend": [0, 1, 2, 1, 0, 11, 0]})");
    ASSERT_EQ(levels.size(), 3u);  // the open level of row 7 never closes
    EXPECT_EQ(levels.at(1).pieces, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(levels.at(1).bonus);
    EXPECT_EQ(levels.at(1).pieceindex, 1);
    EXPECT_EQ(levels.at(2).pieces, (std::vector<std::string>{"c"}));  // the bonus row adds none
    EXPECT_TRUE(levels.at(2).bonus);
    // Row 5 lists three names but adds one piece, so with row 6 the level has two.
    EXPECT_EQ(levels.at(3).pieces.size(), 2u);
    EXPECT_EQ(levels.at(3).pieceindex, 5);
    EXPECT_EQ(levels.at(3).type, 1);

    // Several names on a row: the choice changes from one build of the list to the next.
    std::set<std::string> drawn;
    // If the draw is even, the chance that one of the three names is missing after 60 builds is
    // below one in a billion.
    for (int i = 0; i < 60; ++i)
        drawn.insert(LevelSelection::BuildLevels(R"({
        "id": [1], "pieces": ["d,e,f"], "levelend": [1]})")
                         .at(1)
                         .pieces[0]);
    EXPECT_EQ(drawn, (std::set<std::string>{"d", "e", "f"}));
}

// The centre is at 540, 960. A touch exactly on either axis belongs to no quadrant and gives 0.
TEST(CheatToolkitTest, QuadrantsAroundTheScreenCentre) {
    const struct {
        float x, y;
        int quadrant;
    } cases[] = {{100, 100, 1}, {900, 100, 2}, {900, 1800, 3}, {100, 1800, 4},
                 {540, 100, 0}, {100, 960, 0}, {541, 959, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(CheatToolkit::Quadrant({c.x, c.y}, 1080, 1920), c.quadrant) << c.x << "," << c.y;
}

TEST(CheatToolkitTest, TheWholeGestureInOrderUnlocksAndAWrongStepStartsOver) {
    testing::GameWorld world({.roots = engine::Resources::DefaultRoots()});
    auto& cheat = engine::GameObject::Create("cheat").AddComponent<CheatToolkit>();
    const auto& steps = CheatToolkit::unlock_weapon;
    // The loop stops one step short, because Step returns true on the last step alone.
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) EXPECT_FALSE(cheat.Step(steps[i]));
    EXPECT_FALSE(cheat.Step(0));  // an axis touch breaks it
    EXPECT_EQ(cheat.index, 0);
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) EXPECT_FALSE(cheat.Step(steps[i]));
    EXPECT_TRUE(cheat.Step(steps.back()));
    // Success also resets the index, so the gesture can be entered again.
    EXPECT_EQ(cheat.index, 0);
}

TEST(EditorToolkitTest, SequencesAndSingleKeys) {
    testing::GameWorld world({.roots = engine::Resources::DefaultRoots()});
    auto& go = engine::GameObject::Create("editor");
    auto& editor = go.AddComponent<EditorToolkit>();
    EXPECT_FALSE(go.ActiveSelf());  // acts only once a developer activates it
    const int coins = world.player().coin.GetValue();

    // An interrupted sequence pays nothing; a repeated first key starts it afresh.
    for (const char* key : {"a", "s", "x", "d", "f"}) editor.OnKey(key);
    EXPECT_EQ(world.player().coin.GetValue(), coins);
    for (const char* key : {"a", "a", "s", "d", "f"}) editor.OnKey(key);
    EXPECT_EQ(world.player().coin.GetValue(), coins + 10000);

    editor.OnKey("6");
    EXPECT_EQ(world.player().level.GetValue(), 40);
    ChallengeToptenSave topten;
    topten.json = ChallengeToptenSaveModel{2, 3, {"Kestrel|1,5,23|120|0.75|0"}, 1'700'000'000};
    topten.Save();
    editor.OnKey("9");
    EXPECT_EQ(world.player().challenge_highscore.GetValue(), 200);
    ChallengeToptenSave aged;
    aged.Load();
    // The key rewrites the saved list's time and type but leaves its players as they were.
    ASSERT_TRUE(aged.json);
    EXPECT_EQ(aged.json->lastupdate, 1545747874);  // 2018-12-25 14:24:34 UTC
    EXPECT_EQ(aged.json->type, 1);
    EXPECT_EQ(aged.json->players, std::vector<std::string>{"Kestrel|1,5,23|120|0.75|0"});

    // The mark is set to 1 first so that the 0 read afterwards proves the reset.
    engine::Platform::Store().SetInt(AbHotFix::kCopiedKey, 1);
    for (const char* key : {"q", "w", "e", "r"}) editor.OnKey(key);
    EXPECT_EQ(world.player().level.GetValue(), 1);
    EXPECT_EQ(engine::Platform::Store().GetInt(AbHotFix::kCopiedKey), 0);
    EXPECT_FALSE(engine::Platform::Store().HasKey(ChallengeToptenSave::kToptenKey));
}

}  // namespace
}  // namespace tw
