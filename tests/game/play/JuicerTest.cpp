/*
 * Checks how the juicer turns fruit into coloured layers, and layers into a juice that pays a
 * reward. Most tests call OnFruitIn, CreateJuice or GetRandomJuice directly on a JuiceScene and
 * then look at the layer list, the board's children, the bus logs or the player record. Timing is
 * tested by stepping to just before and just after the expected moment. One test plays a complete
 * three-wave level through the controller to show that the parts work in sequence.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

#include <algorithm>
#include <set>

#include "game/play/CutAnimation.h"
#include "game/play/Fruit.h"
#include "tests/game/play/JuiceTestScene.h"

using namespace tw;
using engine::GameObject;
using engine::Vector3;
using tw::test::JuiceScene;

namespace {

// Looks only at direct children of the pool root and keeps those switched on, which is how a
// spawned object is told from one waiting for reuse.
std::vector<GameObject*> ActiveInPool() {
    std::vector<GameObject*> out;
    GameObject& root = PrefabPool::GetPoolRoot(false);
    for (int i = 0; i < root.ChildCount(); ++i)
        if (root.GetChild(i)->ActiveSelf()) out.push_back(root.GetChild(i));
    return out;
}

// Compares x and y only; a difference in z goes unnoticed.
void ExpectNear(const Vector3& a, const Vector3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

}  // namespace

TEST(JuicerTest, LayersOfAFourFruitPieceStackEvenlyFromTheCupFloor) {
    JuiceScene scene;
    Juicer& juicer = *scene.juicer;
    scene.UsePiece(4);
    juicer.InitPiece();
    // InitPiece divides a fill height of 2.3 by the number of fruits in the current piece: 2.3 / 4
    // = 0.575.
    EXPECT_FLOAT_EQ(juicer.juice_height, 0.575f);

    const FRUIT_TYPE types[] = {FRUIT_TYPE::APPLE, FRUIT_TYPE::KIVI, FRUIT_TYPE::LEMON,
                                FRUIT_TYPE::BANANA};
    for (FRUIT_TYPE t : types) juicer.OnFruitIn(t);
    ASSERT_EQ(juicer.juices.size(), 4u);
    // Layer i is centred at (i + 0.5) * 0.575 above juice_start: half a layer, 0.2875, for the
    // first, then one full layer more each time.
    const float centres[] = {0.2875f, 0.8625f, 1.4375f, 2.0125f};
    for (int i = 0; i < 4; ++i) {
        GameObject* layer = juicer.juices[i].Get();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->Parent(), juicer.juice_root.Get());
        Vector3 p = layer->transform.LocalPosition();
        EXPECT_NEAR(p.x, 0.146f, 1e-5);
        EXPECT_NEAR(p.y - juicer.juice_start.y, centres[i], 1e-5);
        auto* r = layer->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_FLOAT_EQ(r->size.x, 1.5f);
        EXPECT_FLOAT_EQ(r->size.y, 0.575f);
        EXPECT_EQ(r->color, JuiceScene::LayerColor(static_cast<int>(types[i])));
    }

    // Spare positions share the height: 2.3 over five places.
    scene.UsePiece(3, 2);
    juicer.InitPiece();
    EXPECT_FLOAT_EQ(juicer.juice_height, 2.3f / 5);

    // The list and the child objects are both gone as soon as the call returns; no frame has to
    // pass in between.
    juicer.ClearJuices();
    EXPECT_TRUE(juicer.juices.empty());
    EXPECT_EQ(juicer.juice_root->ChildCount(), 0);
}

TEST(JuicerTest, BossHalvesAddNoLayerEveryOtherFruitDoes) {
    struct Case {
        FRUIT_TYPE type;
        bool layer;
    };
    // Banana and rasberry appear both as boss and as plain fruit, which shows that the boss type
    // decides and not the kind of fruit.
    const Case cases[] = {{FRUIT_TYPE::APPLE, true},          {FRUIT_TYPE::STRAWBERRY, true},
                          {FRUIT_TYPE::BOSS_BANANA, false},   {FRUIT_TYPE::BOSS_GRAPE, false},
                          {FRUIT_TYPE::BOSS_RASBERRY, false}, {FRUIT_TYPE::BANANA, true},
                          {FRUIT_TYPE::RASBERRY, true}};
    JuiceScene scene;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // One scene serves all the cases and layers pile up, from 0 to 4 by the end, so each case
        // is measured against the count just before it.
        size_t before = scene.juicer->juices.size();
        scene.juicer->OnFruitIn(c.type);
        EXPECT_EQ(scene.juicer->juices.size(), before + (c.layer ? 1 : 0));
    }
}

TEST(JuicerTest, SplashOfTheFruitsJuiceShowsOverTheCupForOneSecond) {
    JuiceScene scene;
    GameObject* board = scene.juicer->gameObject().Parent();
    scene.juicer->OnFruitIn(FRUIT_TYPE::APPLE);
    GameObject* splash = board->Find("juice_splash");
    ASSERT_NE(splash, nullptr);
    // Splash and cup share the board as parent, so their local positions can be compared directly.
    ExpectNear(splash->transform.LocalPosition(),
               scene.juicer->transform().LocalPosition() + Vector3(0.12f, 1.47f, 0), 1e-4f);
    // 57 frames in, the same splash is still there; 6 more frames pass the one-second mark and it
    // has left the board.
    scene.Run(0.95);
    EXPECT_EQ(board->Find("juice_splash"), splash);
    scene.Run(0.1);
    EXPECT_EQ(board->Find("juice_splash"), nullptr);
    // The object can still be read after leaving the board and is merely switched off, so it was
    // put away for reuse and not destroyed.
    EXPECT_FALSE(splash->ActiveSelf());
}

TEST(JuicerTest, JuicesPayTwoSecondsAfterTheyAreMadeCoinsForWavesDiamondsForTheLast) {
    JuiceScene scene;
    Juicer& juicer = *scene.juicer;
    auto& coins = scene.Listen(EVENT_TYPE::OnCoinChanged);
    auto& diamonds = scene.Listen(EVENT_TYPE::OnDiamondChanged);
    auto& made = scene.Listen(EVENT_TYPE::OnJuiceGet);
    auto& rewards = scene.Listen(EVENT_TYPE::OnCreateLevelReward);
    int coin0 = scene.Player().coin.GetValue();
    int diamond0 = scene.Player().diamond.GetValue();

    for (int piece = 1; piece <= 3; ++piece) {
        SCOPED_TRACE(piece);
        bool last = piece == 3;
        // The argument is true for a wave's juice, which draws id 21 or 22, and false for the
        // level's last one, which draws 1 to 4. The event goes out during the call, so the log can
        // be checked without a step.
        juicer.CreateJuice(!last);
        ASSERT_EQ(made.args.size(), static_cast<size_t>(piece));
        int id = made.args.back().AsInt();
        EXPECT_EQ(id, juicer.GetJuiceID());
        if (last) {
            EXPECT_TRUE(id >= 1 && id <= 4) << id;
        } else {
            EXPECT_TRUE(id == 21 || id == 22) << id;
        }
        // After 123 frames the reward event has not come yet; 6 frames later it has. The two
        // checks together pin the delay from both sides.
        scene.Run(2.05);
        EXPECT_EQ(rewards.args.size(), static_cast<size_t>(piece - 1));
        scene.Run(0.1);
        ASSERT_EQ(rewards.args.size(), static_cast<size_t>(piece));
        ASSERT_NE(rewards.args.back().AsComponent(), nullptr);
        // Leaves time for the payout to finish before the next juice is made; the totals are read
        // only after the loop.
        scene.Run(1.5);
    }
    // Two waves pay 2 coins each, giving 4, and the last juice pays 3 diamonds in a single event.
    EXPECT_EQ(scene.Player().coin.GetValue(), coin0 + 4);
    EXPECT_EQ(scene.Player().diamond.GetValue(), diamond0 + 3);
    ASSERT_EQ(coins.args.size(), 2u);
    // The event's text ends with the amount of this one payment, not the new total.
    EXPECT_EQ(coins.args[0].AsText(), "unknown,2");
    EXPECT_EQ(diamonds.args.size(), 1u);
}

TEST(JuicerTest, LevelEndJuiceIsNeverOneAlreadyInTheBox) {
    JuiceScene scene;
    scene.Player().juices = {1, 2, 4};
    // With 1, 2 and 4 owned, 3 is the only one left, so each draw must return it. Forty repeats
    // make it very unlikely that a draw ignoring the owned list would pass by luck.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(scene.juicer->GetRandomJuice(false), 3);
    // A full set still yields a juice rather than drawing forever.
    scene.Player().juices = {1, 2, 3, 4};
    int id = scene.juicer->GetRandomJuice(false);
    EXPECT_TRUE(id >= 1 && id <= 4);

    std::set<int> seen;
    // Wave juices come from a separate pair of ids and are not limited by the owned list, which is
    // full at this point. Sixty draws are ample to see both.
    for (int i = 0; i < 60; ++i) seen.insert(scene.juicer->GetRandomJuice(true));
    EXPECT_EQ(seen, (std::set<int>{21, 22}));
}

TEST(JuicerTest, JuicePictureJumpsOutRollsAlongItsPathAndReturnsToThePool) {
    JuiceScene scene;
    scene.juicer->CreateJuice(true);
    auto out = ActiveInPool();
    GameObject* picture = nullptr;
    // The wave juice is drawn at random, so either picture may have been spawned.
    for (GameObject* go : out)
        if (go->name == "mid_a" || go->name == "mid_b") picture = go;
    ASSERT_NE(picture, nullptr);
    const Vector3 fix = scene.juicer->height_fix;
    // The start point is the cup's position plus a fixed offset, shifted by height_fix like the
    // later points of the path. Scale starts at 0 and has grown to 1 a second later.
    ExpectNear(picture->transform.Position(), Vector3(-4.4f + 0.148f, -8 + 0.207f, 0) + fix, 1e-4f);
    EXPECT_FLOAT_EQ(picture->transform.LocalScale().x, 0);

    scene.Run(1.0);
    EXPECT_NEAR(picture->transform.LocalScale().x, 1, 1e-4);
    scene.Run(0.62);  // the end of the main path, where the hop begins
    // The tolerance is wide because the picture is still moving when sampled; after the hop it is
    // tightened to 0.05.
    ExpectNear(picture->transform.Position(), Vector3(1.24f, -6.61f, 0) + fix, 0.15f);
    scene.Run(0.3);  // past the hop
    ExpectNear(picture->transform.Position(), Vector3(2.21f, -6.66f, 0) + fix, 0.05f);
    scene.Run(1.2);
    // About 3.1 s after the spawn the picture is switched off again, which is its state while it
    // waits in the pool.
    EXPECT_FALSE(picture->ActiveSelf());
}

TEST(JuicerTest, BonusLevelFillsOneLayerByCutCountInTheGradesColour) {
    struct Case {
        int cuts;
        float height;
        int grade;
    };
    // Height is 0.056 per cut: 80 gives 4.48 and 49 gives 2.744. Counts of 80 and 75 share grade
    // 0, 60 is grade 1 and 49 is grade 2. The counts go down, so the layer also has to shrink and
    // change colour.
    const Case cases[] = {{80, 4.48f, 0}, {75, 4.2f, 0}, {60, 3.36f, 1}, {49, 2.744f, 2}};
    JuiceScene scene(2);
    ASSERT_TRUE(scene.bonus->IsBonus());
    GameObject* board = scene.juicer->gameObject().Parent();
    engine::SpriteRenderer* layer = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cuts);
        // Set directly, so no real cuts are needed; OnFruitIn then reads the count.
        scene.bonus->cutCount = c.cuts;
        scene.juicer->OnFruitIn(FRUIT_TYPE::APPLE);
        EXPECT_TRUE(scene.juicer->juices.empty());
        ASSERT_TRUE(scene.juicer->juice_bonus);
        // From the second case on, the renderer must be the one from the first: the bonus layer is
        // resized, not stacked, and the ordinary list stays empty.
        if (layer) {
            EXPECT_EQ(scene.juicer->juice_bonus.Get(), layer);
        }
        layer = scene.juicer->juice_bonus.Get();
        EXPECT_NEAR(layer->size.y, c.height, 1e-4);
        EXPECT_EQ(layer->color, JuiceScene::GradeColor(c.grade));
        // The grade also picks the juice: 31, 32 or 33.
        EXPECT_EQ(scene.juicer->GetRandomJuice(true), 31 + c.grade);
        EXPECT_NE(board->Find("juicerboom_coin"), nullptr);
    }
    // Checked after the last and lowest fill.
    ExpectNear(layer->transform().LocalPosition(), Vector3(0.146f, -0.874f, 0), 1e-5f);
    scene.juicer->ClearJuices();
    EXPECT_FALSE(scene.juicer->juice_bonus);
}

// The road of a three-wave level: cuts send halves into the cup, each finished wave makes its
// juice, the last one wins and the saved record keeps the level's juice.
TEST(JuicerTest, ThreeWaveLevelFillsTheCupPaysAndSavesTheLevelsJuice) {
    JuiceScene scene(3);
    auto& made = scene.Listen(EVENT_TYPE::OnJuiceGet);
    auto& coins = scene.Listen(EVENT_TYPE::OnCoinChanged);
    EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
    // Long enough to get past the wait between the start event and actual play.
    scene.Run(0.6);
    ASSERT_EQ(scene.game->GetGameStatus(), GAME_STATUS::START);
    ASSERT_EQ(scene.game->pieceManager->pieces.size(), 3u);
    int diamond0 = scene.Player().diamond.GetValue();

    for (int wave = 0; wave < 3; ++wave) {
        SCOPED_TRACE(wave);
        Piece* piece = scene.game->pieceManager->GetCurrentPiece();
        ASSERT_NE(piece, nullptr);
        // The controller prepares the cup for each new wave by itself; the test never calls
        // InitPiece. Four fruits give 2.3 / 4 again.
        EXPECT_FLOAT_EQ(scene.juicer->juice_height, 2.3f / 4);
        piece->CutAllFruits();
        scene.Run(0.9);  // the halves fly in
        EXPECT_EQ(scene.juicer->juices.size(), 4u);
        // Called by hand here; with all fruits cut it makes the wave's juice before returning, as
        // the next check shows.
        scene.game->CheckGameWin();
        EXPECT_EQ(made.args.size(), static_cast<size_t>(wave + 1));
        // The cup is emptied between waves. If it weren't, the next wave would count more than
        // four layers.
        scene.Run(0.85);
        EXPECT_TRUE(scene.juicer->juices.empty());
        scene.Run(1.0);
    }
    // Only the first two waves pay coins; the third pays diamonds, and the extra 1.5 s gives that
    // payout time to arrive.
    EXPECT_EQ(coins.args.size(), 2u);
    scene.Run(1.5);
    EXPECT_EQ(scene.Player().diamond.GetValue(), diamond0 + 3);
    const auto& saved = scene.Player().juices;
    ASSERT_FALSE(saved.empty());
    // The event, the saved record and the juicer must agree on one id, and winning moves the level
    // from 3 to 4.
    EXPECT_EQ(saved.back(), made.args.back().AsInt());
    EXPECT_EQ(saved.back(), scene.juicer->GetJuiceID());
    EXPECT_EQ(scene.Player().level.GetValue(), 4);
}

#ifdef TW_DEV_TOOLS
TEST(JuicerTest, DeveloperKeyMakesAJuiceOnlyDuringPlay) {
    const struct {
        GAME_STATUS status;
        std::size_t juices;
    } cases[] = {{GAME_STATUS::START, 1},
                 {GAME_STATUS::WAIT_TO_START, 0},
                 {GAME_STATUS::WIN, 0},
                 {GAME_STATUS::PAUSED, 0}};
    for (const auto& c : cases) {
        JuiceScene scene;
        // Forces the status without starting a game, so the status alone decides whether the key
        // works.
        scene.game->SetGameStatus(c.status);
        auto& made = scene.Listen(EVENT_TYPE::OnJuiceGet);
        // The key is down for one frame and released for the next, so a juice made twice from one
        // press would show in the count. Input is shared by all cases, so the key must not stay
        // down.
        engine::Input::Get().KeyDown("1");
        scene.Run(JuiceScene::kFrame);
        engine::Input::Get().KeyUp("1");
        scene.Run(JuiceScene::kFrame);
        ASSERT_EQ(made.args.size(), c.juices) << static_cast<int>(c.status);
        if (c.juices) {
            EXPECT_TRUE(made.args[0].AsInt() == 21 || made.args[0].AsInt() == 22);
        }
    }
}
#endif

TEST(JuicerTest, CupSquashesWhenHalvesLandAndSettlesBack) {
    JuiceScene scene;
    Juicer& juicer = *scene.juicer;
    // The juicer keeps its rest position; the bob and the squash are offsets from it.
    EXPECT_EQ(juicer.juicer_pos, Vector3(-4.4f, -8, 0));
    scene.Run(0.5);
    juicer.OnFruitIn(FRUIT_TYPE::APPLE);
    engine::Transform& cup = juicer.transform();
    float lowest = 0, widest = 0;
    // Keeps the extremes over 8 frames, about 0.13 s, because the peak may fall on any one of
    // them. lowest is measured from the rest height of -8 and starts at 0, so a cup that only
    // moved up would fail.
    for (int frame = 0; frame < 8; ++frame) {
        scene.Run(JuiceScene::kFrame);
        lowest = std::min(lowest, cup.Position().y + 8);
        widest = std::max(widest, cup.LocalScale().x);
    }
    EXPECT_NEAR(lowest, -0.084f, 0.005f);
    EXPECT_NEAR(widest, 1.15f, 0.005f);
    scene.Run(0.5);
    // Back with the idle bob, which never leaves 0.0326 below the rest position.
    EXPECT_LE(cup.Position().y, -8 + 1e-4);
    EXPECT_GE(cup.Position().y, -8 - 0.0326f - 1e-3);
    // The idle motion also changes the width slightly, hence a range around 1 and not an exact
    // value.
    EXPECT_NEAR(cup.LocalScale().x, 1, 0.031f);
}
