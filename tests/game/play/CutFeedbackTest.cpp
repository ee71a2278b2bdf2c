/*
 * Checks the feedback that follows a cut or a miss: label colour and size, praise words, the
 * halves flying to the cup, and the miss flash. The first two tests query static tables directly;
 * the others build a JuiceScene, trigger one effect and move time on with Run, reading the state
 * in between. Run calls within a scene add up, and many checks sit just before or just after an
 * expected moment, so changing one duration shifts the checks after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "game/play/CutAnimation.h"
#include "game/play/FinalCutEffect.h"
#include "game/play/Fruit.h"
#include "game/play/Knife.h"
#include "game/play/ScoreHelper.h"
#include "tests/game/play/JuiceTestScene.h"

using namespace tw;
using engine::Color;
using engine::GameObject;
using engine::Vector3;
using tw::test::JuiceScene;

// Combos 0 to 2 share one row. From 3 the size grows by 10 per combo and stops at 7, so 12 also
// gives 130, while the colour already stops changing at 6.
TEST(CutFeedbackTest, ScoreLabelColourAndSizeFollowTheCombo) {
    struct Case {
        int combo;
        Color color;
        int size;
    };
    // The float divisor matters: 76 / 255 in integers would be 0 and make the expected colour
    // fully transparent.
    const Color faint(1, 1, 1, 76 / 255.f);
    const Color gold(1, 234 / 255.f, 59 / 255.f, 1);
    const Case cases[] = {{0, faint, 80},
                          {1, faint, 80},
                          {2, faint, 80},
                          {3, Color(1, 114 / 255.f, 10 / 255.f, 1), 90},
                          {4, Color(1, 162 / 255.f, 31 / 255.f, 1), 100},
                          {5, Color(1, 202 / 255.f, 59 / 255.f, 1), 110},
                          {6, gold, 120},
                          {7, gold, 130},
                          {12, gold, 130}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        EXPECT_EQ(ScoreHelper::GetColor(c.combo), c.color);
        EXPECT_EQ(ScoreHelper::GetFontSize(c.combo), c.size);
    }
}

// A combo that reaches or passes the number of places gives ALL, and this wins over the other two:
// 1 of 1 is ALL, not ONE, and 2 of 2 is ALL, not MULTI. Below that, 1 gives ONE and a larger combo
// gives MULTI, such as 4 of 5.
TEST(CutFeedbackTest, PraiseTableFollowsTheComboAgainstThePiecesPlaces) {
    struct Case {
        int combo;
        int places;
        FINAL_CUT_TYPE type;
    };
    const Case cases[] = {{5, 5, FINAL_CUT_TYPE::ALL},   {6, 5, FINAL_CUT_TYPE::ALL},
                          {4, 5, FINAL_CUT_TYPE::MULTI}, {2, 5, FINAL_CUT_TYPE::MULTI},
                          {1, 5, FINAL_CUT_TYPE::ONE},   {1, 1, FINAL_CUT_TYPE::ALL},
                          {2, 2, FINAL_CUT_TYPE::ALL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.combo << " of " << c.places);
        EXPECT_EQ(FinalCutEffect::GetCutType(c.combo, c.places), c.type);
    }
}

namespace {
// The praise words out in the scene under parent.
std::vector<GameObject*> PraiseUnder(GameObject& parent) {
    std::vector<GameObject*> out;
    for (int i = 0; i < parent.ChildCount(); ++i) {
        GameObject* go = parent.GetChild(i);
        // A name found in two tables would put the same object in the result twice, so the size
        // checks of 1 in the tests also rely on the tables sharing no word.
        for (auto type : {FINAL_CUT_TYPE::ONE, FINAL_CUT_TYPE::MULTI, FINAL_CUT_TYPE::ALL}) {
            auto names = FinalCutEffect::GetNames(type);
            if (std::find(names.begin(), names.end(), go->name) != names.end()) out.push_back(go);
        }
    }
    return out;
}

// PraiseUnder searches the three tables together and does not report which one matched, so the
// type of a word is checked separately here.
bool InTable(const std::string& name, FINAL_CUT_TYPE type) {
    auto names = FinalCutEffect::GetNames(type);
    return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

// The same ShowEffect call is made twice, with one fruit uncut and then with none, so the
// isRemoved flag is the one thing that changes between no word and one word. The word is then
// followed from scale 0 through its peak to its end.
TEST(CutFeedbackTest, ClearingCutShowsAWordOfItsTableAndOthersShowNone) {
    struct Case {
        int combo;
        FINAL_CUT_TYPE type;
    };
    const Case cases[] = {
        {5, FINAL_CUT_TYPE::ALL}, {2, FINAL_CUT_TYPE::MULTI}, {1, FINAL_CUT_TYPE::ONE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        JuiceScene scene;
        FinalCutEffect::PreloadSprites();
        Piece& piece = scene.UsePiece(5);
        Knife& knife = GameObject::Create("knife").AddComponent<Knife>();
        // No knife is thrown, so the combo is written by hand. Against five places, 5 leads to
        // ALL, 2 to MULTI and 1 to ONE.
        knife.combo = c.combo;
        auto fruits = piece.GetAllFruits();
        ASSERT_EQ(fruits.size(), 5u);
        for (int i = 0; i < 4; ++i) fruits[i]->isRemoved = true;

        FinalCutEffect::ShowEffect(&knife, &fruits[4]->transform(), &piece);
        EXPECT_TRUE(PraiseUnder(*scene.waves).empty()) << "a fruit is still uncut";

        fruits[4]->isRemoved = true;
        FinalCutEffect::ShowEffect(&knife, &fruits[4]->transform(), &piece);
        auto shown = PraiseUnder(*scene.waves);
        ASSERT_EQ(shown.size(), 1u);
        GameObject& word = *shown[0];
        EXPECT_TRUE(InTable(word.name, c.type)) << word.name;
        EXPECT_EQ(word.transform.Position(), fruits[4]->transform().Position());
        auto* r = word.GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->sortingOrder, 10);
        // Read before time moves on: the word starts at scale 0 and grows during the Run calls
        // below.
        EXPECT_FLOAT_EQ(word.transform.LocalScale().x, 0);
        // The scale overshoots its resting value of 1.5, so the largest value over the frames is
        // kept instead of the last. The tolerance leaves room for a peak that falls between two
        // frames.
        float peak = 0;
        for (int frame = 0; frame < 18; ++frame) {
            scene.Run(JuiceScene::kFrame);
            peak = std::max(peak, word.transform.LocalScale().x);
        }
        EXPECT_NEAR(peak, 2.5f, 0.02f);
        scene.Run(0.1);
        EXPECT_NEAR(word.transform.LocalScale().x, 1.5f, 0.01f);
        // Counted from the end of the frame loop, the word is still opaque at 0.1 + 0.9 = 1.0 s
        // and inactive at 1.7 s.
        scene.Run(0.9);
        EXPECT_FLOAT_EQ(r->color.a, 1);
        scene.Run(0.7);
        EXPECT_FALSE(word.ActiveSelf());
    }
}

// The cut fruit lies at x = 5.35 on either side, so a word centred on it would cross the limit of
// 5.4, which is 9.6 x 9 / 16. The word has to move inwards by its own half width.
TEST(CutFeedbackTest, APraiseWordOverAnEdgeFruitStaysOnScreen) {
    for (float side : {-1.f, 1.f}) {
        JuiceScene scene;
        GameObject::Create("Main Camera").AddComponent<engine::Camera>().orthographicSize = 9.6f;
        FinalCutEffect::PreloadSprites();
        Piece& piece = scene.UsePiece(5);
        Knife& knife = GameObject::Create("knife").AddComponent<Knife>();
        knife.combo = 1;
        auto fruits = piece.GetAllFruits();
        for (auto* f : fruits) f->isRemoved = true;
        fruits[4]->transform().SetPosition({side * 5.35f, 1, 0});
        FinalCutEffect::ShowEffect(&knife, &fruits[4]->transform(), &piece);
        auto shown = PraiseUnder(*scene.waves);
        ASSERT_EQ(shown.size(), 1u);
        auto* r = shown[0]->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(r, nullptr);
        // LocalBounds leaves out the object's scale, so the resting scale of 1.5 is applied by
        // hand. A width of 1.6 gives a half width of 1.2, and the centre may then lie at most 4.2
        // from the middle.
        float half = r->LocalBounds().width * 1.5f / 2;
        ASSERT_GT(half, 0);
        float x = shown[0]->transform.Position().x;
        EXPECT_LE(std::fabs(x) + half, 5.4f + 1e-4f) << side;
        // Multiplying by side turns both edges into the positive case. This lower bound rejects a
        // word that was simply moved to the middle.
        EXPECT_GT(side * x, 4.f) << "moved no further than needed";
        // The shift is sideways only; the height stays that of the fruit.
        EXPECT_FLOAT_EQ(shown[0]->transform.Position().y, 1);
    }
}

// Play picks which half leaves first, so the animation is repeated and both orders are tallied. In
// either order, juice must reach the cup once per play, with the second half.
TEST(CutFeedbackTest, HalvesSpreadFlyIntoTheCupAndFeedIt) {
    JuiceScene scene;
    auto& pools = PrefabPoolManager::Singleton();
    int leftFirst = 0, rightFirst = 0;
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        GameObject* go = pools.SpawnObject("apple", PREFAB_TYPE::ANIMATION);
        ASSERT_NE(go, nullptr);
        auto* anim = go->GetComponent<CutAnimation>();
        ASSERT_NE(anim, nullptr);
        // Twelve units above the cup's target: a half flies for half a second.
        // The cup bobs and squashes as juice lands; the target follows it.
        EXPECT_NEAR(anim->endPos.x, -4.4f, 1e-4);
        EXPECT_NEAR(anim->endPos.y, -6.6f, 0.1f);
        // Checked on a freshly spawned object. A round that swapped the corners must not leak them
        // into the next one, because the order is read from this corner after Play.
        EXPECT_EQ(anim->leftConner, Vector3(-3.2f, -1.8f, 0));
        go->transform.SetPosition(anim->endPos + Vector3(0, 12, 0));
        size_t layers = scene.juicer->juices.size();
        anim->Play(FRUIT_TYPE::APPLE);
        // The corners reveal the order: the half that leaves first gets the wide corner at 3.2,
        // the other the near one at 2.
        bool left = anim->leftConner == Vector3(-3.2f, -1.8f, 0);
        if (!left) {
            EXPECT_EQ(anim->leftConner, Vector3(-2, -1.8f, 0));
            EXPECT_EQ(anim->rightConner, Vector3(3.2f, -1.8f, 0));
        }
        (left ? leftFirst : rightFirst)++;
        GameObject* first = left ? anim->left.Get() : anim->right.Get();
        GameObject* second = left ? anim->right.Get() : anim->left.Get();
        // At 0.63 s the first half is still flying, at 0.69 s it has landed, and at 0.84 s the
        // second has landed too. That fits a start delay of 0.15 s plus half a second of flight,
        // with the second half a little behind.
        scene.Run(0.15 + 0.48);
        EXPECT_TRUE(first->ActiveSelf());
        scene.Run(0.06);
        EXPECT_FALSE(first->ActiveSelf());
        EXPECT_TRUE(second->ActiveSelf());
        EXPECT_EQ(scene.juicer->juices.size(), layers);
        scene.Run(0.15);
        EXPECT_FALSE(second->ActiveSelf());
        EXPECT_EQ(scene.juicer->juices.size(), layers + 1);
        EXPECT_FALSE(go->ActiveSelf()) << "back in the pool";
        // Emptied after the round so that the check for no juice at the end of the test starts
        // from nothing.
        scene.juicer->ClearJuices();
    }
    // If both orders are equally likely, 24 equal rounds have a chance of 2 in 2^24, about one in
    // eight million.
    EXPECT_GT(leftFirst, 0);
    EXPECT_GT(rightFirst, 0);

    // Played without a type, the halves fly but nothing reaches the cup.
    GameObject* go = pools.SpawnObject("apple", PREFAB_TYPE::ANIMATION);
    auto* anim = go->GetComponent<CutAnimation>();
    EXPECT_TRUE(anim->left->ActiveSelf());
    EXPECT_EQ(anim->left->transform.LocalPosition(), Vector3(-0.3f, 0, 0));
    anim->Play(FRUIT_TYPE::NONE);
    scene.Run(1.5);
    EXPECT_TRUE(scene.juicer->juices.empty());
    // Unlike the typed rounds, where the object was inactive by 0.84 s, it has not gone back to
    // the pool after 1.5 s.
    EXPECT_TRUE(go->ActiveSelf());
}

TEST(CutFeedbackTest, MissFlashAndSignRunTheirCourse) {
    struct Case {
        int lives;
        bool sign;
    };
    for (const Case c : {Case{1, true}, Case{3, false}}) {
        SCOPED_TRACE(c.lives);
        JuiceScene scene;
        // ShowDead shows the sign with one life configured and leaves it hidden with three; the
        // flash runs the same way in both cases.
        Global::Singleton().configManager->gameLife = c.lives;
        engine::UIImage& dead = *scene.imageDead;
        engine::UIImage& miss = *scene.imageMiss;
        scene.gameUI->ShowDead();
        EXPECT_TRUE(dead.gameObject().ActiveSelf());
        EXPECT_FLOAT_EQ(dead.color.a, 1);
        EXPECT_EQ(miss.gameObject().ActiveSelf(), c.sign);
        if (c.sign) {
            EXPECT_FLOAT_EQ(miss.transform().LocalScale().x, 0);
        }
        // Times count from ShowDead: at 0.16 s the sign is near full size, at 0.24 s the flash is
        // still opaque, at 0.54 s it is partly faded, at 0.79 s it is gone, and at 0.99 s the sign
        // is gone as well.
        scene.Run(0.16);
        if (c.sign) {
            EXPECT_NEAR(miss.transform().LocalScale().x, 1, 0.02f);
        }
        scene.Run(0.08);
        EXPECT_FLOAT_EQ(dead.color.a, 1) << "held for a quarter second";
        scene.Run(0.3);
        EXPECT_GT(dead.color.a, 0);
        EXPECT_LT(dead.color.a, 1);
        EXPECT_EQ(miss.gameObject().ActiveSelf(), c.sign);
        scene.Run(0.25);
        EXPECT_FALSE(dead.gameObject().ActiveSelf());
        scene.Run(0.2);
        EXPECT_FALSE(miss.gameObject().ActiveSelf());
    }

    JuiceScene scene;
    // Drops the reference held by gameUI; imageDead itself is still there, yet it must stay
    // hidden.
    scene.gameUI->imageMiss.Reset();
    scene.gameUI->ShowDead();
    EXPECT_FALSE(scene.imageDead->gameObject().ActiveSelf()) << "both images are needed";
}

// A finished play leaves its halves inactive and may have swapped the corners. Spawning the object
// again has to restore activity, scale, offset, rotation and corners.
TEST(CutFeedbackTest, ReusedCutAnimationComesBackWithItsHalvesInPlace) {
    JuiceScene scene;
    auto& pools = PrefabPoolManager::Singleton();
    GameObject* go = pools.SpawnObject("apple", PREFAB_TYPE::ANIMATION);
    auto* anim = go->GetComponent<CutAnimation>();
    go->transform.SetPosition({2, 4, 0});
    anim->Play(FRUIT_TYPE::APPLE);
    scene.Run(1.0);
    ASSERT_FALSE(go->ActiveSelf());

    GameObject* again = pools.SpawnObject("apple", PREFAB_TYPE::ANIMATION);
    // The checks below go through anim from the first spawn, so they say something about reuse
    // only if the pool returns this same object.
    ASSERT_EQ(again, go);
    for (GameObject* half : {anim->left.Get(), anim->right.Get()}) {
        EXPECT_TRUE(half->ActiveSelf());
        EXPECT_FLOAT_EQ(half->transform.LocalScale().x, 1);
    }
    EXPECT_EQ(anim->left->transform.LocalPosition(), Vector3(-0.3f, 0, 0));
    EXPECT_EQ(anim->right->transform.LocalPosition(), Vector3(0.3f, 0, 0));
    EXPECT_NEAR(anim->left->transform.EulerAngles().z, 180, 1e-3);
    // (180, 0, 0) mirrors the right half vertically.
    Vector3 up =
        anim->right->transform.TransformPoint({0, 1, 0}) - anim->right->transform.Position();
    // A direction is compared instead of Euler angles because one rotation has several spellings:
    // (180, 0, 0) and (0, 180, 180) turn an object the same way.
    EXPECT_NEAR(up.y, -1, 1e-4);
    EXPECT_EQ(anim->leftConner, Vector3(-3.2f, -1.8f, 0));
    EXPECT_EQ(anim->rightConner, Vector3(2, -1.8f, 0));
}
