/*
 * Plays a small fixture board frame by frame to check how waves of pieces follow one another, fill
 * the progress bar and turn their fruits. A test names the pieces of its level first and raises
 * the game start afterwards; then it cuts fruits directly or throws knives and reads the piece
 * manager, the recorded events or the fruit's own angle. The last test needs no board and parses a
 * speed profile from JSON alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/play/Fruit.h"
#include "game/play/PieceProperty.h"
#include "tests/game/play/PlayWorld.h"

using namespace tw;
using tw::testing::PlayWorld;

namespace {

TEST(PieceTest, ThreeWavesShareTheBarEquallyAndReportTheirNumbers) {
    PlayWorld w;
    w.SetLevel({"p_two", "p_three", "p_two"});
    w.StartGame();
    EXPECT_EQ(w.pieces().pieces.size(), 3u);
    EXPECT_FLOAT_EQ(w.pieces().GetProgress(), 0.f);
    Piece* first = w.pieces().GetCurrentPiece();
    first->gameObject().Find("a")->GetComponent<Fruit>()->OnCut();
    // One of three waves is half cut here, so the bar stands at 1/3 * 0.5 = 0.167.
    EXPECT_NEAR(w.pieces().GetProgress(), 1.f / 3 * 0.5f, 1e-6);
    first->gameObject().Find("b")->GetComponent<Fruit>()->OnCut();
    // The fruits were cut by direct calls with no knife in flight, so the test asks for the win
    // check itself; it moves play on to wave index 1.
    w.gm->CheckGameWin();
    EXPECT_EQ(w.pieces().GetPieceIndex(), 1);
    EXPECT_NEAR(w.pieces().GetProgress(), 1.f / 3, 1e-6);
    w.Run(1.6);
    // Starts at 1 because wave 0 was cut by hand; one throw has to clear each wave that is left.
    for (int wave = 1; wave < 3; ++wave) {
        w.Throw();
        w.Run(1.6);
    }
    EXPECT_EQ(w.gm->GetGameStatus(), GAME_STATUS::WIN);
    EXPECT_EQ(w.events().Ints(EVENT_TYPE::OnStatsFinishPiece), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(w.events().Ints(EVENT_TYPE::OnStatsStartPiece), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(w.pieces().pieces.empty());
}

TEST(PieceTest, OnlyTheCurrentWaveIsShown) {
    PlayWorld w;
    w.SetLevel({"p_two", "p_three"});
    // Raised directly, since StartGame would also run 0.6 s and pass the moment when both waves
    // are still hidden.
    EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
    w.Step();
    for (auto& p : w.pieces().pieces) EXPECT_FALSE(p->gameObject().ActiveSelf());
    w.Run(0.5);
    EXPECT_TRUE(w.pieces().pieces[0]->gameObject().ActiveSelf());
    EXPECT_FALSE(w.pieces().pieces[1]->gameObject().ActiveSelf());
}

TEST(PieceTest, ProfilesBlendTheirSpeedsByTheCurveAndLoop) {
    PlayWorld w;
    w.SetLevel({"p_turn"});
    w.StartGame();
    Piece* p = w.pieces().GetCurrentPiece();
    ASSERT_EQ(p->animations.size(), 2u);
    Fruit* top = p->gameObject().Find("a")->GetComponent<Fruit>();
    // Profile 0: 0.02 -> 0.05 rad a frame over 1 s by a rising line.
    float a0 = top->angle;
    w.Step();
    float step = top->angle - a0;
    // The step has already moved currentTime on, so the speed it used belongs to one frame
    // earlier. Halfway along a straight line that would be 0.02 + 0.03 * 0.5 = 0.035 rad.
    float expected = 0.02f + 0.03f * p->animations[0].curve.Evaluate((p->currentTime - 1.f / 60) /
                                                                     p->animations[0].time);
    EXPECT_NEAR(step, expected, 1e-4);
    // The angle is measured from the y axis on a circle of radius 3: angle 0 puts the fruit at (0,
    // 3).
    EXPECT_NEAR(top->transform().LocalPosition().x, std::sin(top->angle) * 3, 1e-4);
    EXPECT_NEAR(top->transform().LocalPosition().y, std::cos(top->angle) * 3, 1e-4);
    w.Run(1.0);
    EXPECT_EQ(p->animationIndex, 1);
    float b0 = top->angle;
    w.Step();
    EXPECT_NEAR(top->angle - b0, -0.03f, 1e-5);
    // Long enough to pass the end of the second profile, after which the index wraps to 0.
    w.Run(0.6);
    EXPECT_EQ(p->animationIndex, 0);
    // The piece stands still while paused.
    p->pause = true;
    float c0 = top->angle;
    w.Step(10);
    EXPECT_EQ(top->angle, c0);
}

TEST(PieceTest, SpeedProfileReadsItsFieldsAndRefusesUnknownKeys) {
    PieceProperty p = PieceProperty::FromJson(nlohmann::json::parse(
        R"({"minSpeed": -0.01, "maxSpeed": 0.04, "time": 2.5, "curve": [[0, 0], [1, 1]],
            "isDistanceMode": 1})"));
    EXPECT_FLOAT_EQ(p.minSpeed, -0.01f);
    EXPECT_FLOAT_EQ(p.maxSpeed, 0.04f);
    EXPECT_FLOAT_EQ(p.time, 2.5f);
    EXPECT_TRUE(p.isDistanceMode);
    EXPECT_NEAR(p.curve.Evaluate(0.5f), 0.5f, 1e-4);
    EXPECT_THROW(PieceProperty::FromJson(nlohmann::json::parse(R"({"speed": 1})")),
                 std::invalid_argument);
    // A value of the wrong type must also end in std::invalid_argument; the JSON library's own
    // type_error does not derive from it.
    EXPECT_THROW(PieceProperty::FromJson(nlohmann::json::parse(R"({"time": "x"})")),
                 std::invalid_argument);
}

}  // namespace
