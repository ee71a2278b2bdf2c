/*
 * Plays the bonus level in a test scene by raising game events and running simulated time. The
 * start event shows a title for 2.5 seconds, then fruits are thrown for 9 seconds while the time
 * bar empties, and after that the game is won and a finish event reports the number of cuts.
 * Pause, resume and quit have to act on the timer, the fruits in the air and the display together.
 * The times passed to Run add up within a test, so changing one shifts the checks after it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/play/Fruit.h"
#include "game/play/Knife.h"
#include "tests/game/play/JuiceTestScene.h"

using namespace tw;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using tw::test::JuiceScene;

namespace {
constexpr double kTitle = 2.5;    // the title plays before the throwing starts
constexpr float kFallOutY = -12;  // fruits below it are dropped

// Level 2 of the fixtures is a bonus level; the start event opens it.
struct BonusStart {
    // As a member the scene is complete before the constructor body raises the start event, so its
    // listeners are in place.
    JuiceScene scene{2};
    BonusStart() { EventManager::TriggerEvent(EVENT_TYPE::OnGameStart); }
    BonusLevel& bonus() { return *scene.bonus; }
};

// Raises the cut event without a knife or a fruit, which lets a test reach an exact count.
void Cut(int times) {
    for (int i = 0; i < times; ++i) EventManager::TriggerEvent(EVENT_TYPE::OnFruitCut);
}
}  // namespace

// Grades get better as they get smaller, and both limits belong to the better grade: 74 cuts give
// 1 and 75 give 0, 49 give 2 and 50 give 1.
TEST(BonusLevelTest, GradeIsZeroFromSeventyFiveCutsOneFromFiftyTwoBelow) {
    struct Case {
        int cuts, grade;
    };
    for (Case c : {Case{0, 2}, Case{49, 2}, Case{50, 1}, Case{74, 1}, Case{75, 0}, Case{80, 0},
                   Case{200, 0}}) {
        SCOPED_TRACE(c.cuts);
        EXPECT_EQ(BonusLevel::GradeOf(c.cuts), c.grade);
    }
}

// Both conditions are read afresh from the player's record at each call, so changing the level or
// the played mark changes the answer without a new scene.
TEST(BonusLevelTest, OnlyAMarkedLevelNotYetPlayedIsABonusLevel) {
    JuiceScene normal(1);
    EXPECT_FALSE(normal.bonus->IsBonus());
    normal.Player().level = 2;
    EXPECT_TRUE(normal.bonus->IsBonus());
    normal.Player().bonusPassed = 1;
    EXPECT_FALSE(normal.bonus->IsBonus());
}

// Follows one whole bonus level from the start event to the reward. The cuts are raised by hand,
// so the grade does not depend on where the fruits fly.
TEST(BonusLevelTest, EightyCutsGiveTheTopJuiceCostNoLifeAndMarkTheBonusPlayed) {
    BonusStart s;
    JuiceScene& scene = s.scene;
    auto& finished = scene.Listen(EVENT_TYPE::OnBonusLevelFinish);
    auto& lives = scene.Listen(EVENT_TYPE::OnGameLifeChange);
    EXPECT_TRUE(scene.coinBg->ActiveSelf());
    EXPECT_EQ(scene.coinText->text, "0");
    int diamond0 = scene.Player().diamond.GetValue();

    scene.Run(kTitle + 0.1);
    ASSERT_TRUE(s.bonus().loop);
    EXPECT_EQ(scene.levelText->text, "CRAZY LEVEL");
    ASSERT_FALSE(s.bonus().fruits.empty());
    for (auto& f : s.bonus().fruits) {
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Parent(), scene.fruitRoot);
        EXPECT_NE(f->GetComponent<engine::Rigidbody2D>(), nullptr);
    }

    ASSERT_EQ(scene.game->GetGameStatus(), GAME_STATUS::START);
    int life = scene.game->life.GetValue();
    Cut(80);
    // A missed knife must leave the lives alone here and raise no life event.
    scene.game->OnKnifeMiss();
    EXPECT_EQ(scene.game->life.GetValue(), life);
    EXPECT_TRUE(lives.args.empty());
    EXPECT_EQ(s.bonus().GetBonusLevel(), 0);
    // The counter follows the juice into the cup, not the cuts.
    scene.juicer->OnFruitIn(FRUIT_TYPE::APPLE);
    scene.juicer->OnFruitIn(FRUIT_TYPE::KIVI);
    EXPECT_EQ(scene.coinText->text, "2");
    EXPECT_NEAR(scene.juicer->juice_bonus->size.y, 4.48f, 1e-4);

    // 0.1 seconds of throwing have passed already, so this reaches 4.5 of 9 seconds and half of
    // the bar is left.
    scene.Run(4.4);  // halfway through the throwing
    EXPECT_NEAR(s.bonus().levelImage->fillAmount, 0.5f, 0.01f);
    // This goes to 9.1 seconds, just past the end of the throwing.
    scene.Run(4.6);
    EXPECT_FALSE(s.bonus().loop);
    scene.Run(1.0);
    EXPECT_EQ(scene.game->GetGameStatus(), GAME_STATUS::WIN);
    EXPECT_EQ(scene.juicer->GetJuiceID(), 31);
    EXPECT_FALSE(s.bonus().levelImage->gameObject().ActiveSelf());
    // The win comes before the finish event; the event, the played mark and the hidden counter are
    // due within the next 2.35 seconds.
    EXPECT_TRUE(finished.args.empty());
    scene.Run(2.35);
    ASSERT_EQ(finished.args.size(), 1u);
    // The event reports the 80 cuts, not the 2 fruits that reached the cup.
    EXPECT_EQ(finished.args[0].AsInt(), 80);
    EXPECT_EQ(scene.Player().bonusPassed, 1);
    EXPECT_FALSE(scene.coinBg->ActiveSelf());
    EXPECT_EQ(scene.Player().diamond.GetValue(), diamond0 + 3);
    // Saved: a fresh read of the store sees the bonus played.
    SaveManager reread(&scene.store);
    EXPECT_EQ(reread.playerData.bonusPassed, 1);
    EXPECT_FALSE(s.bonus().IsBonus());

    scene.Run(3);
    EXPECT_TRUE(s.bonus().fruits.empty()) << "every thrown fruit fell out and went back";
}

// A pause has to stop the clock and the fruits alike, and a resume has to give both back where
// they were.
TEST(BonusLevelTest, PauseAtFourSecondsResumesWithFiveLeftAndFruitsKeepTheirArcs) {
    BonusStart s;
    JuiceScene& scene = s.scene;
    scene.Run(kTitle + 4);
    // The timer counts from the start of the throwing and leaves out the title.
    EXPECT_NEAR(s.bonus().timer, 4, 0.02);
    EventManager::TriggerEvent(EVENT_TYPE::OnGamePause);
    EXPECT_FALSE(s.bonus().loop);

    struct Flight {
        engine::Ref<GameObject> go;
        Vector3 pos;
        Vector2 velocity;
    };
    std::vector<Flight> flights;
    for (auto& f : s.bonus().fruits) {
        auto* body = f->GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->IsKinematic());
        // One that fell past the bottom line in the paused frame is dropped at the next update.
        if (f->transform.Position().y < kFallOutY) continue;
        // The body is kinematic while paused, so the velocity to restore is taken from the Fruit,
        // which keeps the last one.
        flights.push_back({f, f->transform.Position(), f->GetComponent<Fruit>()->lastVelocity});
    }
    ASSERT_FALSE(flights.empty());
    scene.Run(3);
    EXPECT_EQ(s.bonus().fruits.size(), flights.size()) << "nothing thrown while paused";
    for (auto& f : flights) EXPECT_EQ(f.go->transform.Position(), f.pos);

    EventManager::TriggerEvent(EVENT_TYPE::OnGameResume);
    EXPECT_TRUE(s.bonus().loop);
    for (auto& f : flights) {
        auto* body = f.go->GetComponent<engine::Rigidbody2D>();
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_EQ(body->Velocity(), f.velocity);
    }
    // Together with the 4 seconds before the pause this makes 8.9 seconds, still inside the 9; the
    // next 0.2 pass the end.
    scene.Run(4.9);
    EXPECT_TRUE(s.bonus().loop);
    scene.Run(0.2);
    EXPECT_FALSE(s.bonus().loop);
}

// Quits once during the title, at 1 second, and once 3 seconds into the throwing. Neither may mark
// the bonus as played or raise the finish event.
TEST(BonusLevelTest, QuitLeavesTheBonusLevelToBePlayedAgain) {
    for (double quitAt : {1.0, kTitle + 3}) {
        SCOPED_TRACE(quitAt);
        BonusStart s;
        JuiceScene& scene = s.scene;
        auto& finished = scene.Listen(EVENT_TYPE::OnBonusLevelFinish);
        scene.Run(quitAt);
        EventManager::TriggerEvent(EVENT_TYPE::OnGameQuit);
        EXPECT_FALSE(s.bonus().loop);
        EXPECT_TRUE(s.bonus().fruits.empty());
        EXPECT_FALSE(scene.coinBg->ActiveSelf());
        EXPECT_TRUE(scene.fruitRoot->ChildCount() == 0);
        // Title and throwing take 11.5 seconds together, so 15 are enough for a step left waiting
        // by the quit to show itself.
        scene.Run(15);
        EXPECT_FALSE(s.bonus().loop) << "a quit during the title does not start the throwing";
        EXPECT_TRUE(s.bonus().fruits.empty());
        EXPECT_TRUE(finished.args.empty());
        EXPECT_EQ(scene.Player().bonusPassed, 0);
        EXPECT_TRUE(s.bonus().IsBonus());
    }
}

TEST(BonusLevelTest, TapHintShowsAfterEightTenthsOfASecondWithoutATap) {
    BonusStart s;
    JuiceScene& scene = s.scene;
    scene.Run(0.6);  // play has started
    ASSERT_EQ(scene.game->GetGameStatus(), GAME_STATUS::START);
    // 0.7 seconds stay below the limit of 0.8 and the next 0.15 go past it. A tap hides the hint
    // and starts the same wait again.
    scene.Run(0.7);
    EXPECT_FALSE(scene.tap->ActiveSelf());
    scene.Run(0.15);
    EXPECT_TRUE(scene.tap->ActiveSelf());

    auto& input = engine::Input::Get();
    input.PointerDown(engine::Input::kMouseId, {540, 1200});
    // One frame has to run between press and release so that an update sees the pointer go down.
    scene.Run(JuiceScene::kFrame);
    input.PointerUp(engine::Input::kMouseId, {540, 1200});
    EXPECT_FALSE(scene.tap->ActiveSelf());
    EXPECT_LT(s.bonus().lastClick, 0.05f);
    scene.Run(0.7);
    EXPECT_FALSE(scene.tap->ActiveSelf());
    scene.Run(0.15);
    EXPECT_TRUE(scene.tap->ActiveSelf());
}

// The marker moves from x = 260 to -260 as the bar empties, 520 in all, and grows from no height
// to full height during the first 5 % of the time.
TEST(BonusLevelTest, TimeBarRunsDownWhileItsMarkerTravelsAndGrows) {
    BonusStart s;
    JuiceScene& scene = s.scene;
    engine::Runtime& rt = scene.rt;
    GameObject* back = rt.Find("Canvas/BasePanel/Panel/GameMenuPanel/GoBackButton");
    GameObject* gold = rt.Find("Canvas/BasePanel/Panel/GoldPanel");
    EXPECT_FALSE(back->ActiveSelf());
    EXPECT_FALSE(gold->ActiveSelf());
    engine::UIImage& bar = *s.bonus().levelImage;
    engine::Transform& tip = s.bonus().lineTip->transform();
    EXPECT_EQ(bar.gameObject().Parent()->name, "Fill Area");
    EXPECT_EQ(bar.type, engine::UIImage::Type::Filled);
    EXPECT_EQ(tip.LocalPosition().x, 260);
    EXPECT_EQ(tip.LocalScale().y, 0);
    EXPECT_FALSE(bar.gameObject().ActiveSelf());
    scene.Run(1.8);
    EXPECT_TRUE(bar.gameObject().ActiveSelf()) << "shown with the title";

    // The run ends 0.225 seconds into the throwing, 2.5 % of 9 seconds. The bar is then at 0.975,
    // the marker at half its height and at x = 260 - 13 = 247.
    scene.Run(kTitle - 1.8 + 0.225);  // 2.5 % of the throwing
    EXPECT_NEAR(bar.fillAmount, 0.975f, 0.003f);
    EXPECT_NEAR(tip.LocalScale().y, 0.5f, 0.05f);
    EXPECT_NEAR(tip.LocalPosition().x, 260 - 0.025f * 520, 1.5f);
    // Now 4.725 of 9 seconds have passed, or 52.5 %, which puts the marker at 260 - 273 = -13.
    scene.Run(4.5);
    EXPECT_NEAR(tip.LocalScale().y, 1, 0.01f) << "full height after the first 5 %";
    EXPECT_NEAR(tip.LocalPosition().x, 260 - 0.525f * 520, 1.5f);
    EXPECT_EQ(s.bonus().lineEffect->transform.Position(), tip.Position());

    // Hits score nothing in the bonus level.
    int score = scene.game->GetScore();
    Knife& knife = GameObject::Create("knife").AddComponent<Knife>();
    knife.combo = 3;
    ASSERT_FALSE(s.bonus().fruits.empty());
    scene.game->OnKnifeHit(&knife, &s.bonus().fruits.front()->transform);
    EXPECT_EQ(scene.game->GetScore(), score);
}

// Both objects are hidden by hand first, so finding them active shows that the start event turned
// them on.
TEST(BonusLevelTest, NormalLevelStartShowsTheBackButtonAndCurrencies) {
    JuiceScene scene(1);
    GameObject* back = scene.rt.Find("Canvas/BasePanel/Panel/GameMenuPanel/GoBackButton");
    GameObject* gold = scene.rt.Find("Canvas/BasePanel/Panel/GoldPanel");
    back->SetActive(false);
    gold->SetActive(false);
    EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
    EXPECT_TRUE(back->ActiveSelf());
    EXPECT_TRUE(gold->ActiveSelf());
    EXPECT_FALSE(scene.coinBg->ActiveSelf());
    // Four seconds are longer than the 2.5 of the title, so a bonus level started by mistake would
    // be throwing by now.
    scene.Run(4);
    EXPECT_FALSE(scene.bonus->loop);
    EXPECT_TRUE(scene.bonus->fruits.empty());
}
