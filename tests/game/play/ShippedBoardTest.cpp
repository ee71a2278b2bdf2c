#include <gtest/gtest.h>

#include "engine/anim/RegisterAnimComponents.h"
#include "game/bot/AutoPlayer.h"
#include "game/play/BonusLevel.h"
#include "game/play/RegisterJuiceComponents.h"
#include "game/skills/RegisterSkillComponents.h"
#include "tests/game/play/PlayWorld.h"

using namespace tw;

namespace {

// The shipped board, tables and templates, played by the bot.
struct ShippedBoard : tw::testing::GameWorld {
    GameManager* gm = nullptr;

    ShippedBoard()
        : GameWorld({.roots = tw::testing::ShippedRoots("/play/shipped"), .pools = true}) {
        engine::SceneLoader::Load(rt, "shipped");
        gm = Global::Singleton().gameManager.Get();
    }
};

TEST(ShippedBoardTest, BotWinsTheFirstLevelsOfTheShippedDataWithoutAMiss) {
    ShippedBoard b;
    ASSERT_NE(b.gm, nullptr);
    tw::testing::Recorder rec;
    b.gm->gameObject().AddComponent<AutoPlayer>();
    for (int level = 1; level <= 3; ++level) {
        EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
        ASSERT_FALSE(b.gm->pieceManager->pieces.empty()) << "level " << level;
        int frames = 0;
        while (rec.Of(EVENT_TYPE::OnGameFinishLevel).size() < static_cast<size_t>(level) &&
               frames < 60 * 120 && b.gm->GetGameStatus() != GAME_STATUS::FAIL) {
            b.rt.Step(1.0 / 60.0);
            ++frames;
        }
        EXPECT_EQ(rec.Of(EVENT_TYPE::OnGameFinishLevel).size(), static_cast<size_t>(level))
            << "level " << level;
        EXPECT_TRUE(rec.Of(EVENT_TYPE::OnGameLifeChange).empty()) << "level " << level;
        EXPECT_EQ(Global::Singleton().saveManager->playerData.level.GetValue(), level + 1);
    }
    // Every piece of a level holds a fruit, so each won level scored.
    EXPECT_GE(b.gm->GetScore(), 3);
    EXPECT_EQ(rec.Of(EVENT_TYPE::OnStatsFinishPiece).size(),
              rec.Of(EVENT_TYPE::OnStatsStartPiece).size());
}

// Levels played one after another in a single world, the way the screens chain them: the
// success screen after a won level and the coin account after a bonus level both go back to
// the HUD, whose showing raises the next game start. Level 5 of the shipped table carries the
// bonus mark, so its number is played twice: first as the bonus level, then as the level.
TEST(ShippedBoardTest, BotPlaysTheBonusLevelAndGoesOnInTheSameWorld) {
    ShippedBoard b;
    ASSERT_NE(b.gm, nullptr);
    ASSERT_NE(b.gm->bonusLevel.Get(), nullptr);
    tw::testing::Recorder rec;
    b.gm->gameObject().AddComponent<AutoPlayer>();
    PlayerData& player = Global::Singleton().saveManager->playerData;
    auto ends = [&] {
        return rec.Of(EVENT_TYPE::OnGameFinishLevel).size() +
               rec.Of(EVENT_TYPE::OnBonusLevelFinish).size();
    };
    struct Played {
        int level;
        bool bonus;
        bool operator==(const Played&) const = default;
    };
    std::vector<Played> played;
    for (int start = 0; start < 10 && player.level.GetValue() <= 6; ++start) {
        const Played now{player.level.GetValue(), b.gm->bonusLevel->IsBonus()};
        played.push_back(now);
        const size_t before = ends();
        EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
        int frames = 0;
        while (ends() == before && frames < 60 * 120 &&
               b.gm->GetGameStatus() != GAME_STATUS::FAIL) {
            b.rt.Step(1.0 / 60.0);
            ++frames;
        }
        ASSERT_EQ(ends(), before + 1)
            << "level " << now.level << (now.bonus ? " (bonus)" : "") << " did not end: status "
            << static_cast<int>(b.gm->GetGameStatus()) << ", waves "
            << b.gm->pieceManager->pieces.size();
        // The next screen is on for a while before the HUD comes back.
        for (int i = 0; i < 60; ++i) b.rt.Step(1.0 / 60.0);
    }
    const std::vector<Played> expected = {{1, false}, {2, false}, {3, false}, {4, false},
                                          {5, true},  {5, false}, {6, false}};
    EXPECT_EQ(played, expected);
    EXPECT_EQ(rec.Of(EVENT_TYPE::OnGameFinishLevel).size(), 6u);
    EXPECT_EQ(rec.Of(EVENT_TYPE::OnBonusLevelFinish).size(), 1u);
    EXPECT_TRUE(rec.Of(EVENT_TYPE::OnGameLifeChange).empty());
    EXPECT_EQ(player.level.GetValue(), 7);
    // Winning the normal level 5 cleared the bonus flag again.
    EXPECT_EQ(player.bonusPassed, 0);
    EXPECT_FALSE(b.gm->bonusLevel->IsBonus());
}

}  // namespace
