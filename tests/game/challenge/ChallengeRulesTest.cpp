/*
 * Tests the challenge mode's rules on a fixture board: a hand of weapons in which each miss uses
 * one up, waves that loop, and one last chance after the end. ChallengeBoard fills the hand,
 * starts recording and loads the scene; a test then installs its waves, starts the game and
 * throws. Time moves only through Run, so each wait for an entrance or the next wave has to be
 * stepped explicitly. The offer rule, the icon positions and the countdown texts are checked as
 * plain functions without a board.
 */
#include <gtest/gtest.h>

#include "game/challenge/ChallengeGameManager.h"
#include "game/challenge/ChallengeKnifeManager.h"
#include "game/challenge/ChallengePieceManager.h"
#include "game/challenge/ChallengeUIContinue.h"
#include "game/challenge/ChallengeUIGame.h"
#include "game/challenge/ChallengeUIManager.h"
#include "game/challenge/ChallengeUITool.h"
#include "game/data/ChallengeListJson.h"
#include "tests/game/play/PlayWorld.h"

using namespace tw;
using tw::testing::Recorder;

namespace {

// The fixture board with the challenge controller instead of the normal one.
class ChallengeBoard : public tw::testing::GameWorld {
  public:
    ChallengeGameManager* gm = nullptr;
    std::unique_ptr<Recorder> events;

    explicit ChallengeBoard(std::vector<int> hand)
        : GameWorld({.roots = {std::string(TW_FIXTURES_DIR) + "/challenge",
                               std::string(TW_FIXTURES_DIR) + "/play"},
                     .pools = true}) {
        // The hand is filled before the scene is loaded, so the controller finds the weapons when
        // it comes up. The recorder is also created first and hears the events raised during
        // loading.
        for (int id : hand) player().challenge_weapons.emplace_back(id);
        events = std::make_unique<Recorder>();
        engine::SceneLoader::Load(rt, "challenge_board");
        gm = rt.Find("game/challenge")->GetComponent<ChallengeGameManager>();
    }
    ChallengePieceManager& waves() {
        return static_cast<ChallengePieceManager&>(*gm->pieceManager);
    }
    // Every row offers only that wave.
    void UseWaves(const std::string& piece, int rows = 3) {
        // The repeat column stays 0 throughout: these tables serve tests that stay on the same
        // kind of wave.
        ChallengeListJson table;
        for (int i = 0; i < rows; ++i) {
            table.id.push_back(i + 1);
            table.repeat.push_back(0);
            table.pieces.push_back(piece);
        }
        waves().LoadLevels(table);
    }
    void Run(double seconds) {
        // Rounds to whole steps of 1/60 s: 0.45 s gives 27 steps.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) rt.Step(1.0 / 60.0);
    }
    void Throw() {
        engine::PointerState p;
        p.position = {540, 960};
        // Press and release in one sample make a tap. The 0.45 s after it let the knife arrive and
        // its hit or miss be counted.
        p.pressed = p.released = true;
        engine::UIModule::Get().FeedPointer(p);
        Run(0.45);
    }
    // The game start as the screens raise it, through the first weapon's entrance.
    void StartGame() {
        EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
        Run(ChallengeGameManager::kEntranceTime + 0.6);
    }
};

// The entry is the place in the hand, hand minus lives: 3 weapons with 2 lives give 1, and 5 with
// 2 give 3. The last weapon of a longer hand takes 4 instead, and the bonus weapon 5. A hand of
// one counts as first, not last, and gives 0.
TEST(ChallengeRulesTest, EntrancesByPlaceInTheHand) {
    struct Case {
        int hand, lives;
        bool extra;
        int entry;
    } cases[] = {{3, 3, false, 0}, {3, 2, false, 1}, {3, 1, false, 4}, {3, 1, true, 5},
                 {1, 1, false, 0}, {5, 2, false, 3}, {5, 1, false, 4}};
    for (const auto& c : cases) {
        ChallengeBoard b(std::vector<int>(static_cast<std::size_t>(c.hand), 1));
        b.gm->life.SetValue(c.lives);
        EXPECT_EQ(b.gm->StartAnimationEntry(c.extra), c.entry) << c.hand << " " << c.lives;
    }
}

TEST(ChallengeRulesTest, EachMissRetiresOneWeaponAndTheLastOneEndsTheGame) {
    ChallengeBoard b({1, 2, 1});
    b.UseWaves("p_side");
    b.StartGame();
    ASSERT_EQ(b.gm->GetGameStatus(), GAME_STATUS::START);
    EXPECT_EQ(b.gm->GetWeaponID(), 1);
    b.Throw();  // p_side's fruit stays clear of a straight throw
    EXPECT_EQ(b.events->Ints(EVENT_TYPE::OnGameLifeChange), (std::vector<int>{2}));
    EXPECT_EQ(b.gm->GetGameStatus(), GAME_STATUS::WAIT_TO_START);
    EXPECT_EQ(b.gm->GetWeaponIndex(), 1);
    EXPECT_EQ(b.gm->GetWeaponID(), 2);
    b.Throw();  // no throw while the next weapon comes in
    EXPECT_EQ(b.gm->life.GetValue(), 2);
    // The full delay and entrance are stepped although the throws above have already used part of
    // them, so the new weapon is surely in play.
    b.Run(ChallengeGameManager::kNextWeaponDelay + ChallengeGameManager::kEntranceTime);
    ASSERT_EQ(b.gm->GetGameStatus(), GAME_STATUS::START);
    ASSERT_NE(b.gm->knifeManager->currentKnife.Get(), nullptr);
    // The new weapon enters with its skill charged.
    EXPECT_TRUE(b.gm->skill->CheckSKillReady());
    b.Throw();
    b.Run(ChallengeGameManager::kNextWeaponDelay + ChallengeGameManager::kEntranceTime);
    b.Throw();
    EXPECT_EQ(b.events->Ints(EVENT_TYPE::OnGameLifeChange), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(b.gm->GetGameStatus(), GAME_STATUS::FAIL);
    // Keeps the world running after the end to show that the failure is raised once and not on
    // later frames.
    b.Run(1.0);
    EXPECT_EQ(b.events->Of(EVENT_TYPE::OnGameFailed).size(), 1u);
}

TEST(ChallengeRulesTest, WavesLoopFromTheRepeatRowAndNeverWinTheGame) {
    ChallengeBoard b({1});
    ChallengeListJson table;
    for (int i = 0; i < 10; ++i) {
        table.id.push_back(i + 1);
        // Rows 0 and 4 are both marked, and the loop has to start at the later one.
        table.repeat.push_back(i == 0 || i == 4 ? 1 : 0);
        table.pieces.push_back("p_two");
    }
    b.waves().LoadLevels(table);
    EXPECT_EQ(b.waves().repeat_start, 4);
    std::vector<int> rows{0};
    for (int i = 0; i < 14; ++i) rows.push_back(b.waves().NextRow(rows.back()));
    // After row 8 the sequence returns to row 4, so row 9, the last of the ten, does not come up.
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 4, 5, 6, 7, 8, 4}));

    b.StartGame();
    for (int wave = 0; wave < 3; ++wave) {
        b.Throw();  // one throw clears p_two
        // Gives the cleared wave time to leave and the next one to arrive before the following
        // throw.
        b.Run(1.6);
    }
    EXPECT_EQ(b.waves().GetPassedLevel(), 3);
    EXPECT_EQ(b.waves().level_index, 3);  // the row of the wave now shown
    EXPECT_EQ(b.gm->GetGameStatus(), GAME_STATUS::START);
    EXPECT_TRUE(b.events->Of(EVENT_TYPE::OnGameFinishLevel).empty());
    // Three cleared waves give 9 points, 3 for each.
    EXPECT_EQ(b.gm->GetScore(), 9);
}

TEST(ChallengeRulesTest, TheLastChanceBringsTheBonusWeaponForOneMoreLife) {
    ChallengeBoard b({1});
    b.UseWaves("p_side");
    b.StartGame();
    b.Throw();
    b.Run(1.0);
    ASSERT_EQ(b.events->Of(EVENT_TYPE::OnGameFailed).size(), 1u);
    // The event's argument is the id of the bonus weapon, which is not in the hand. The life is
    // given back at once, but play resumes only after the delay and the entrance.
    EventManager::TriggerEvent(EVENT_TYPE::OnGameContinue, EventArg(2));
    EXPECT_EQ(b.gm->GetGameStatus(), GAME_STATUS::PAUSED);
    EXPECT_EQ(b.gm->life.GetValue(), 1);
    EXPECT_EQ(b.gm->StartAnimationEntry(true), 5);
    b.Run(ChallengeGameManager::kContinueDelay + ChallengeGameManager::kEntranceTime + 0.1);
    EXPECT_EQ(b.gm->GetGameStatus(), GAME_STATUS::START);
    // The index points at the hand's last slot, the weapon shown is the bonus one.
    EXPECT_EQ(b.gm->GetWeaponIndex(), 0);
    EXPECT_EQ(b.gm->GetWeaponID(), 2);
    EXPECT_EQ(b.gm->knifeManager->GetKnifePrefabName(), "dao_2");
    b.Throw();
    b.Run(1.0);
    EXPECT_EQ(b.events->Of(EVENT_TYPE::OnGameFailed).size(), 2u);
}

// The bound itself is excluded: of a best of 100, 71 is offered and 70 is not. With a best of 0 a
// score of 1 is enough, but 0 is not above 0. Once shown, no score brings the offer back.
TEST(ChallengeRulesTest, TheLastChanceIsOfferedOnceAndOnlyAboveSeventyPercentOfTheBest) {
    struct Case {
        bool shown;
        int score, best;
        bool offered;
    } cases[] = {{false, 71, 100, true}, {false, 70, 100, false}, {false, 8, 10, true},
                 {false, 7, 10, false},  {true, 500, 100, false}, {false, 1, 0, true},
                 {false, 0, 0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(ChallengeUIManager::OffersLastChance(c.shown, c.score, c.best), c.offered)
            << c.score << "/" << c.best;
}

TEST(ChallengeRulesTest, TheOfferedWeaponHasASkillAndIsNotInTheHand) {
    ChallengeBoard b({1});
    engine::Random random(11);
    // The fixture table: weapon 1 has no skill, weapon 2 has one.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ChallengeUIContinue::ChooseWeapon({1}, 2, random), 2);
    EXPECT_EQ(ChallengeUIContinue::ChooseWeapon({1, 2}, 2, random),
              2);  // none free: the hand's last
}

// An icon lies at (index - (count - 1) / 2) * 70. For index 0 of 4 that is -1.5 * 70 = -105, and
// an odd count puts its middle icon at 0.
TEST(ChallengeScreensTest, LifeIconsSitSeventyApartAroundTheCentre) {
    EXPECT_EQ((std::vector<float>{ChallengeUIGame::LifeX(0, 4), ChallengeUIGame::LifeX(1, 4),
                                  ChallengeUIGame::LifeX(2, 4), ChallengeUIGame::LifeX(3, 4)}),
              (std::vector<float>{-105, -35, 35, 105}));
    EXPECT_EQ((std::vector<float>{ChallengeUIGame::LifeX(0, 5), ChallengeUIGame::LifeX(2, 5),
                                  ChallengeUIGame::LifeX(4, 5)}),
              (std::vector<float>{-140, 0, 140}));
}

// Two units are shown and the rest is cut off, not rounded: 23 h 59 min 30 s gives 23h59m. Hours
// do not turn into days, so 52 stays 52, and a countdown at zero gives an empty text.
TEST(ChallengeScreensTest, CountdownTextsAndOrdinals) {
    EXPECT_EQ(ChallengeUITool::FormatCountdown(23 * 3600 + 59 * 60 + 30), "23h59m");
    EXPECT_EQ(ChallengeUITool::FormatCountdown(59 * 60 + 59), "59m59s");
    EXPECT_EQ(ChallengeUITool::FormatCountdown(52 * 3600 + 13 * 60), "52h13m");
    EXPECT_EQ(ChallengeUITool::FormatCountdown(13 * 60 + 5), "13m5s");
    EXPECT_EQ(ChallengeUITool::FormatCountdown(0), "");
    EXPECT_EQ(ChallengeUITool::Ordinal(1), "1st");
    EXPECT_EQ(ChallengeUITool::Ordinal(2), "2nd");
    EXPECT_EQ(ChallengeUITool::Ordinal(3), "3rd");
    EXPECT_EQ(ChallengeUITool::Ordinal(11), "11th");
}

}  // namespace
