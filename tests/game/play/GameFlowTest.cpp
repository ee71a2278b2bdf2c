/*
 * Plays whole runs and checks how status, score, lives and delayed events follow from throws and
 * menu events. A cleared wave leads to WAIT_PIECE_CHANGE and back to START with the next wave, or
 * to WIN after the last; a miss costs a life, and the last life leads to FAIL. The tests act
 * through Tap, Throw and TriggerEvent, let time pass with Run, and read the results from the game
 * manager and the event log. The log is often cleared after the setup so that exact event lists
 * cover just the part under test.
 */
#include <gtest/gtest.h>

#include "game/app/LangManager.h"

#include "game/play/BonusLevel.h"
#include "game/play/Fruit.h"
#include "tests/game/play/PlayWorld.h"

using namespace tw;
using tw::testing::PlayWorld;

namespace {

// Gives null when there is no current piece or no object of that name, so callers check the result
// before using it.
Fruit* FruitNamed(PieceManager& pm, const std::string& name) {
    Piece* p = pm.GetCurrentPiece();
    if (!p) return nullptr;
    engine::GameObject* go = p->gameObject().Find(name);
    return go ? go->GetComponent<Fruit>() : nullptr;
}

TEST(GameFlowTest, ThrowThroughThreeFruitsScoresEachCutByItsOrdinal) {
    PlayWorld w;
    w.SetLevel({"p_three", "p_side"});
    w.StartGame();
    EXPECT_EQ(w.gm->GetGameStatus(), GAME_STATUS::START);
    // StartGame can raise a score change of its own, which would put an extra 0 in front of the
    // list below.
    w.events().Clear();
    w.Throw();
    // The event carries the running total and not the points of the cut: 1, then 1 + 2 = 3, then 3
    // + 3 = 6.
    EXPECT_EQ(w.events().Ints(EVENT_TYPE::OnLevelScoreChange), (std::vector<int>{1, 3, 6}));
    EXPECT_EQ(w.gm->GetScore(), 6);
    auto ends = w.events().Of(EVENT_TYPE::OnKnifeEnd);
    ASSERT_EQ(ends.size(), 1u);
    Knife* k = ends[0].arg.As<Knife>();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->combo, 3);
    EXPECT_TRUE(k->hit);
    EXPECT_EQ(w.events().Of(EVENT_TYPE::OnFruitCut).size(), 3u);
    EXPECT_EQ(w.events().Of(EVENT_TYPE::OnGameLifeChange).size(), 0u);
    // First of two waves done: half the bar, and the next wave after 1.5 s.
    auto progress = w.events().Of(EVENT_TYPE::OnLevelProgressChange);
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back().arg.AsFloat(), 0.5f);
    EXPECT_EQ(w.gm->GetGameStatus(), GAME_STATUS::WAIT_PIECE_CHANGE);
    EXPECT_EQ(w.events().Ints(EVENT_TYPE::OnStatsFinishPiece), (std::vector<int>{1}));
    double cleared = w.events().Of(EVENT_TYPE::OnStatsFinishPiece)[0].time;
    w.Run(1.6);
    EXPECT_EQ(w.gm->GetGameStatus(), GAME_STATUS::START);
    EXPECT_EQ(w.events().Ints(EVENT_TYPE::OnStatsStartPiece), (std::vector<int>{2}));
    // OnStatsFinishPiece is raised when the wave is cleared, OnGameFinishPiece when the next wave
    // takes over, so the distance between the two is the wait. The tolerance absorbs the length of
    // a frame.
    auto next = w.events().Of(EVENT_TYPE::OnGameFinishPiece);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_NEAR(next[0].time - cleared, 1.5, 0.03);
    EXPECT_NE(w.launcher().currentKnife.Get(), nullptr);
}

TEST(GameFlowTest, LastMissFailsNineTenthsOfASecondLaterWithTheWaveNumber) {
    PlayWorld w;
    w.SetLevel({"p_side"});
    w.StartGame();
    w.events().Clear();
    // Tap is used here so that the time can be read at the very start of the flight; the failure
    // time below is measured from it.
    w.Tap();
    double tapped = w.rt.GameTime();
    w.Run(0.4);
    EXPECT_EQ(w.events().Ints(EVENT_TYPE::OnGameLifeChange), (std::vector<int>{0}));
    // FAIL is set as soon as the miss is counted, while OnGameFailed is still pending. Code that
    // reacts to the status therefore runs before code that waits for the event.
    EXPECT_EQ(w.gm->GetGameStatus(), GAME_STATUS::FAIL);
    EXPECT_TRUE(w.events().Of(EVENT_TYPE::OnGameFailed).empty());
    w.Run(1.0);
    auto failed = w.events().Of(EVENT_TYPE::OnGameFailed);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].arg.AsInt(), 1);
    // The knife ends about 0.3 s after the tap; the failure follows 0.9 s after that.
    EXPECT_NEAR(failed[0].time - tapped, 0.3 + 0.9, 0.05);
    EXPECT_EQ(w.gm->failedReason, "miss2");
    EXPECT_FALSE(w.gm->bottom->ActiveSelf());
    EXPECT_FALSE(w.pieces().GetCurrentPiece()->gameObject().ActiveSelf());
}

// The quit falls between the FAIL status and the delayed event. The 1.0 s that follows is longer
// than the 0.9 s delay, so a pending failure that survived the quit would appear in the log.
TEST(GameFlowTest, QuitDuringTheFailureDelayRaisesNoFailure) {
    PlayWorld w;
    w.SetLevel({"p_side"});
    w.StartGame();
    w.Throw();
    ASSERT_EQ(w.gm->GetGameStatus(), GAME_STATUS::FAIL);
    EventManager::TriggerEvent(EVENT_TYPE::OnGameQuit);
    w.Run(1.0);
    EXPECT_TRUE(w.events().Of(EVENT_TYPE::OnGameFailed).empty());
    EXPECT_TRUE(w.gm->fail);
}

TEST(GameFlowTest, ThreeLivesCountDownAndOnlyTheLastMissFails) {
    // The argument is the number of lives; the default world of the other tests fails on its first
    // miss.
    PlayWorld w(3);
    w.SetLevel({"p_side"});
    w.StartGame();
    w.events().Clear();
    for (int i = 0; i < 3; ++i) w.Throw();
    EXPECT_EQ(w.events().Ints(EVENT_TYPE::OnGameLifeChange), (std::vector<int>{2, 1, 0}));
    w.Run(1.0);
    // The reported wave is still 1, because misses do not move the piece on.
    EXPECT_EQ(w.events().Ints(EVENT_TYPE::OnGameFailed), (std::vector<int>{1}));
    // Misses while failed cost nothing.
    EXPECT_EQ(w.gm->life.GetValue(), 0);
}

TEST(GameFlowTest, ContinueRefillsLivesKeepsScoreEnlargesUncutFruitsAndResumes) {
    PlayWorld w(2);
    w.SetLevel({"p_two", "p_side"});
    w.StartGame();
    w.Throw();  // clears the first wave: 1 + 2
    // Passes the wait of 1.5 s between waves; the two throws after it miss and use up both lives.
    w.Run(1.6);
    w.Throw();
    w.Throw();
    w.Run(1.0);
    ASSERT_EQ(w.events().Ints(EVENT_TYPE::OnGameFailed), (std::vector<int>{2}));
    ASSERT_EQ(w.gm->GetScore(), 3);
    w.events().Clear();
    // The piece, its time and its profile are remembered to prove that a continue resumes the same
    // wave where it stopped instead of building a new one.
    Piece* failed = w.pieces().GetCurrentPiece();
    ASSERT_NE(failed, nullptr);
    const float failedTime = failed->currentTime;
    const int failedProfile = failed->animationIndex;

    // A continue takes two events in this order: OnGameContinue refills the lives and leaves the
    // game paused, then OnGameStart shows the failed piece again, itself still paused.
    EventManager::TriggerEvent(EVENT_TYPE::OnGameContinue);
    EXPECT_EQ(w.gm->GetGameStatus(), GAME_STATUS::PAUSED);
    EXPECT_EQ(w.gm->life.GetValue(), 2);
    EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
    Piece* piece = w.pieces().GetCurrentPiece();
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->gameObject().ActiveSelf());
    EXPECT_TRUE(piece->pause);
    EXPECT_EQ(piece, failed);
    EXPECT_EQ(piece->currentTime, failedTime);
    EXPECT_EQ(piece->animationIndex, failedProfile);
    EXPECT_EQ(w.events().Ints(EVENT_TYPE::OnLevelScoreChange), (std::vector<int>{3}));

    // Two uncut fruits: play resumes 1.5 + 0.1 x 2 s after the continue.
    w.Run(1.65);
    // 1.65 s lies just before the expected 1.7 s and the next check at 1.75 s just after it. Until
    // then there is no knife to throw.
    EXPECT_EQ(w.gm->GetGameStatus(), GAME_STATUS::PAUSED);
    EXPECT_EQ(w.launcher().currentKnife.Get(), nullptr);
    w.Run(0.1);
    EXPECT_EQ(w.gm->GetGameStatus(), GAME_STATUS::START);
    EXPECT_FALSE(piece->pause);
    EXPECT_NE(w.launcher().currentKnife.Get(), nullptr);
    EXPECT_EQ(w.events().Of(EVENT_TYPE::OnGameLifeRecharge).size(), 1u);
    w.Run(1.0);
    Fruit* apple = FruitNamed(w.pieces(), "a");
    Fruit* melon = FruitNamed(w.pieces(), "b");
    ASSERT_TRUE(apple && melon);
    // The increase differs between the fruits: 0.3 on a scale of 1.0, but 0.2 on a scale of 0.8.
    EXPECT_NEAR(apple->transform().LocalScale().x, 1.0f + 0.3f, 1e-4);
    EXPECT_NEAR(melon->transform().LocalScale().x, 0.8f + 0.2f, 1e-4);
    EXPECT_EQ(w.gm->GetScore(), 3);
}

// One way for a run to stop, with the name used in the test's title and whether the next start
// begins from zero.
struct RunEnd {
    const char* name;
    EVENT_TYPE event;
    bool resets;
};

class RunEndTest : public ::testing::TestWithParam<RunEnd> {};

// Wins a level and then misses once, so that the score is 3 and one of two lives is left. Both
// differ from the starting values, which makes a reset or a carry-over visible at the next start.
TEST_P(RunEndTest, NextStartResetsScoreLivesAndEnergyOnlyAfterAFinishedRun) {
    PlayWorld w(2);
    const RunEnd& c = GetParam();
    w.SetLevel({"p_two"});
    w.StartGame();
    w.Throw();  // the last wave: the level is won
    ASSERT_EQ(w.gm->GetGameStatus(), GAME_STATUS::WIN);
    // The level is finished 3 s after the win, and just then the player's level becomes 2, the
    // number passed to SetLevel below.
    w.Run(3.1);
    ASSERT_EQ(w.events().Of(EVENT_TYPE::OnGameFinishLevel).size(), 1u);
    EXPECT_EQ(w.player().level.GetValue(), 2);
    w.SetLevel({"p_side"}, 2);
    w.StartGame();
    w.Throw();  // a miss: one life left
    ASSERT_EQ(w.gm->life.GetValue(), 1);
    // The game has already raised OnGameFinishLevel itself after the win, so that case needs no
    // event here. The other two end the run in the middle of a level, and that also empties the
    // list of pieces.
    if (c.event != EVENT_TYPE::OnGameFinishLevel) {
        EventManager::TriggerEvent(c.event);
        EXPECT_TRUE(w.pieces().pieces.empty());
    }
    w.events().Clear();
    w.SetLevel({"p_side"}, 2);
    w.StartGame();
    if (c.resets) {
        EXPECT_EQ(w.gm->GetScore(), 0);
        EXPECT_EQ(w.gm->life.GetValue(), 2);
        EXPECT_EQ(w.events().Of(EVENT_TYPE::OnGameLifeRecharge).size(), 1u);
        EXPECT_EQ(w.events().Ints(EVENT_TYPE::OnLevelScoreChange), (std::vector<int>{0}));
    } else {
        // Winning a level does not end the run: the score of 3 and the single life carry over, and
        // no recharge is announced.
        EXPECT_EQ(w.gm->GetScore(), 3);
        EXPECT_EQ(w.gm->life.GetValue(), 1);
        EXPECT_TRUE(w.events().Of(EVENT_TYPE::OnGameLifeRecharge).empty());
    }
}

// The lambda gives each case its title. GoogleTest accepts only letters, digits and underscores
// there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(Ends, RunEndTest,
                         ::testing::Values(RunEnd{"GiveUp", EVENT_TYPE::OnGameGiveUp, true},
                                           RunEnd{"Quit", EVENT_TYPE::OnGameQuit, true},
                                           RunEnd{"WonLevelOnly", EVENT_TYPE::OnGameFinishLevel,
                                                  false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(GameFlowTest, GiveUpKeepsTheBestScoreAndQuitAfterAWinKeepsTheScore) {
    PlayWorld w;
    w.SetLevel({"p_two"});
    w.StartGame();
    w.Throw();
    ASSERT_EQ(w.gm->GetGameStatus(), GAME_STATUS::WIN);
    // A quit after a win leaves the score and the fail flag alone. The give-up that follows sets
    // the flag and finds the score of 3 still there to store as the best.
    EventManager::TriggerEvent(EVENT_TYPE::OnGameQuit);
    EXPECT_EQ(w.gm->GetScore(), 3);
    EXPECT_FALSE(w.gm->fail);
    EventManager::TriggerEvent(EVENT_TYPE::OnGameGiveUp);
    EXPECT_EQ(w.player().highscore.GetValue(), 3);
    EXPECT_TRUE(w.gm->fail);
}

TEST(GameFlowTest, WonLevelSavesTheNextLevelAndTheJuiceThreeSecondsLater) {
    PlayWorld w;
    w.SetLevel({"p_three"});
    // Set to a value other than 0 so that the reset on finishing the level can be seen.
    w.player().bonusPassed = 1;
    w.StartGame();
    w.Throw();
    ASSERT_EQ(w.gm->GetGameStatus(), GAME_STATUS::WIN);
    double won = w.events().Of(EVENT_TYPE::OnStatsFinishPiece).back().time;
    // The saved level does not change at the moment of the win, but with OnGameFinishLevel three
    // seconds later.
    EXPECT_EQ(w.player().level.GetValue(), 1);
    w.Run(3.1);
    auto fin = w.events().Of(EVENT_TYPE::OnGameFinishLevel);
    ASSERT_EQ(fin.size(), 1u);
    EXPECT_NEAR(fin[0].time - won, 3.0, 0.03);
    EXPECT_EQ(w.player().level.GetValue(), 2);
    EXPECT_EQ(w.player().bonusPassed, 0);
    EXPECT_TRUE(w.store.HasKey("save"));
    EXPECT_FALSE(w.gm->bottom->ActiveSelf());
}

// A bonus level that is always running, to see what play does while one is.
class RunningBonus : public BonusLevel {
  public:
    bool IsBonus() override { return true; }
};

TEST(GameFlowTest, DuringTheBonusLevelMissesCostNothingAndHitsScoreNothing) {
    PlayWorld w;
    w.SetLevel({"p_side", "p_three"});
    w.StartGame();
    // Put in place after StartGame, so the level itself starts in the usual way.
    w.gm->bonusLevel = &engine::GameObject::Create("bonus").AddComponent<RunningBonus>();
    w.events().Clear();
    w.Throw();
    EXPECT_TRUE(w.events().Of(EVENT_TYPE::OnGameLifeChange).empty());
    EXPECT_EQ(w.gm->GetGameStatus(), GAME_STATUS::START);
    // No knife ends this wave, so the win check that would close it is called by hand. Run then
    // passes the wait before the next wave.
    w.pieces().GetCurrentPiece()->CutAllFruits();
    w.gm->CheckGameWin();
    w.Run(1.6);
    w.Throw();
    // Cuts are still reported: two from the first piece, through CutAllFruits, and three from the
    // throw. The score and the progress bar are what stay unchanged.
    EXPECT_EQ(w.events().Of(EVENT_TYPE::OnFruitCut).size(), 5u);
    EXPECT_TRUE(w.events().Of(EVENT_TYPE::OnLevelScoreChange).empty());
    EXPECT_TRUE(w.events().Of(EVENT_TYPE::OnLevelProgressChange).empty());
    EXPECT_EQ(w.gm->GetScore(), 0);
}

TEST(GameFlowTest, PauseMenuBlocksTapsUntilResume) {
    PlayWorld w;
    w.SetLevel({"p_three"});
    w.StartGame();
    EventManager::TriggerEvent(EVENT_TYPE::OnGamePause);
    // This throw is dropped and not saved up: after the resume, one more throw brings the count to
    // 1, not 2.
    w.Throw();
    EXPECT_EQ(w.launcher().knifeFlies, 0);
    EventManager::TriggerEvent(EVENT_TYPE::OnGameResume);
    w.Throw();
    EXPECT_EQ(w.launcher().knifeFlies, 1);
}

TEST(GameFlowTest, FirstLevelHintsShowTapThenCoolAndTheTip) {
    PlayWorld w;
    w.SetLevel({"p_three", "p_side"});
    w.StartGame();
    ASSERT_TRUE(w.gm->tutorial->ActiveSelf());
    ASSERT_TRUE(w.gm->tutorialTap.Get());
    auto* tap = w.gm->tutorialTap->GetComponent<engine::Text>();
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->text, "TAP");
    w.Throw();
    EXPECT_FALSE(w.gm->tutorial->ActiveSelf());
    // The tap text is gone and not merely hidden, so the reference is empty. While paused it is
    // just inactive and the reference stays valid.
    EXPECT_FALSE(w.gm->tutorialTap.Get());
    ASSERT_TRUE(w.gm->tutorialTip.Get());
    EXPECT_EQ(w.gm->tutorialTip->GetComponent<engine::Text>()->text, "Now slice all fruits!");
    // The tip goes away by itself within five seconds, with no further throw.
    w.Run(5.0);
    EXPECT_FALSE(w.gm->tutorialTip.Get());
}

TEST(GameFlowTest, FirstLevelHintHidesUnderThePauseCardAndComesBack) {
    PlayWorld w;
    w.SetLevel({"p_three", "p_side"});
    w.StartGame();
    ASSERT_TRUE(w.gm->tutorialTap.Get());
    EventManager::TriggerEvent(EVENT_TYPE::OnGamePause);
    EXPECT_FALSE(w.gm->tutorial->ActiveSelf());
    EXPECT_FALSE(w.gm->tutorialTap->ActiveSelf());
    EventManager::TriggerEvent(EVENT_TYPE::OnGameResume);
    EXPECT_TRUE(w.gm->tutorial->ActiveSelf());
    ASSERT_TRUE(w.gm->tutorialTap.Get());
    EXPECT_TRUE(w.gm->tutorialTap->ActiveSelf());
    // Quitting from the pause card ends the hint for good.
    EventManager::TriggerEvent(EVENT_TYPE::OnGamePause);
    EventManager::TriggerEvent(EVENT_TYPE::OnGameQuit);
    EventManager::TriggerEvent(EVENT_TYPE::OnGameResume);
    EXPECT_FALSE(w.gm->tutorial->ActiveSelf());
    EXPECT_FALSE(w.gm->tutorialTap.Get());
}

TEST(GameFlowTest, FirstLevelHintsSpeakThePlayersLanguage) {
    PlayWorld w;
    std::vector<LangItem> table = {
        {"tutorial_tap", {{"en", "TAP"}, {"jp", "タップ"}}},
        {"tutorial_tip", {{"en", "Now slice all fruits!"}, {"jp", "すべてのフルーツを切ろう！"}}}};
    // Replaced before StartGame, so that the tap hint takes its text from this table. Both
    // languages are filled in, so a hint that ignored the chosen one would show the English text
    // and fail the comparison.
    Global::Singleton().langManager = std::make_unique<LangManager>(table, "jp");
    w.SetLevel({"p_three", "p_side"});
    w.StartGame();
    ASSERT_TRUE(w.gm->tutorialTap.Get());
    EXPECT_EQ(w.gm->tutorialTap->GetComponent<engine::Text>()->text, "タップ");
    w.Throw();
    ASSERT_TRUE(w.gm->tutorialTip.Get());
    EXPECT_EQ(w.gm->tutorialTip->GetComponent<engine::Text>()->text, "すべてのフルーツを切ろう！");
}

}  // namespace
