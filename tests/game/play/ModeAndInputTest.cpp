/*
 * Checks how input and game mode reach the board, and that the real scene files load. A press
 * travels from the input module through the event system to the game manager, which throws only
 * during play and only when no UI element is selected. The mode switch works in two stages: mode
 * and launcher change inside the call, while the object lists swap about half a second later. The
 * last test reads the board and bonus level templates and follows the references between their
 * objects.
 */
#include <gtest/gtest.h>

#include "engine/assets/TemplateReader.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/play/GameModeSwitch.h"
#include "game/play/RegisterJuiceComponents.h"
#include "game/skills/RegisterSkillComponents.h"
#include "game/skills/SkillUI.h"
#include "tests/game/play/PlayWorld.h"

using namespace tw;
using tw::testing::PlayWorld;

namespace {

// Press and release are both queued before any step, so one following frame has to handle the
// complete tap.
void PressAndRelease(engine::Input& input) {
    input.PointerDown(engine::Input::kMouseId, {540, 960});
    input.PointerUp(engine::Input::kMouseId, {540, 960});
}

TEST(TapTest, PressFromTheInputModuleThrowsUnlessAUIElementIsSelected) {
    PlayWorld w;
    w.SetLevel({"p_side"});
    engine::Input& input = engine::Input::Get();
    w.StartGame();
    engine::EventSystem* es = engine::EventSystem::Current();
    ASSERT_NE(es, nullptr);
    // A press on a UI element leaves it selected for the frame's updates: no throw then.
    es->SetSelected(w.gm->bottom.Get());
    // CanTap reports the block, and Tap called directly respects it too, so the rule doesn't
    // depend on where the tap came from.
    EXPECT_FALSE(w.gm->CanTap());
    w.gm->Tap();
    EXPECT_EQ(w.launcher().knifeFlies, 0);
    // A press on the board selects nothing and throws.
    PressAndRelease(input);
    w.Step();
    EXPECT_EQ(w.launcher().knifeFlies, 1);
}

TEST(TapTest, TapsOutsidePlayAreIgnored) {
    PlayWorld w;
    w.SetLevel({"p_side"});
    // Sends only the start event and runs no time, so the level is still waiting when the tap
    // arrives.
    EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
    w.Tap();  // still waiting the 0.5 s before play
    EXPECT_EQ(w.gm->GetGameStatus(), GAME_STATUS::WAIT_TO_START);
    EXPECT_EQ(w.launcher().knifeFlies, 0);
    // The knife is nevertheless ready on the launcher while the level waits.
    ASSERT_NE(w.launcher().currentKnife.Get(), nullptr);
    EXPECT_TRUE(w.launcher().currentKnife->ready);
}

TEST(ModeSwitchTest, ChallengeClearsTheBoardAtOnceAndSwapsObjectsBehindTheFade) {
    PlayWorld w;
    w.SetLevel({"p_side"});
    w.StartGame();
    auto& go = engine::GameObject::Create("modes");
    auto& normalOnly = engine::GameObject::Create("normalOnly");
    auto& challengeOnly = engine::GameObject::Create("challengeOnly");
    // Starts hidden, matching the normal mode the scene begins in.
    challengeOnly.SetActive(false);
    auto& sw = go.AddComponent<GameModeSwitch>();
    sw.gameObjs = {&normalOnly};
    sw.challengeObjs = {&challengeOnly};
    // The switch registers itself as the global one as soon as it is added.
    EXPECT_EQ(Global::Singleton().modeSwitch.Get(), &sw);

    sw.ChangeMode(GAME_MODE::CHALLENGE);
    EXPECT_EQ(sw.GetNowMode(), GAME_MODE::CHALLENGE);
    // The board is cleared before the call returns, while the normal objects stay visible until
    // the swap, which has happened 0.55 s later.
    EXPECT_EQ(w.launcher().currentKnife.Get(), nullptr);
    EXPECT_TRUE(normalOnly.ActiveSelf());
    w.Run(0.55);
    EXPECT_FALSE(normalOnly.ActiveSelf());
    EXPECT_TRUE(challengeOnly.ActiveSelf());

    w.events().Clear();
    // Saved before switching back, so the weapon event has a known value to carry.
    w.player().weaponequiped.SetValue(2);
    int heard = 0, weapon = 0;
    struct Probe {
        int* heard;
        int* weapon;
        void On(const EventArg& a) {
            ++*heard;
            *weapon = a.AsInt();
        }
    } probe{&heard, &weapon};
    // Added after the switch to challenge, so only the return to normal is counted. Nothing is
    // heard during the call; one event comes with the swap.
    EventManager::StartListening(EVENT_TYPE::OnChangeWeapon, &probe, &Probe::On);
    sw.ChangeMode(GAME_MODE::NORMAL);
    EXPECT_EQ(heard, 0);
    w.Run(0.55);
    // The probe lives on the stack, and the bus holds its address; it must be removed before the
    // test returns.
    EventManager::StopListening(EVENT_TYPE::OnChangeWeapon, &probe, &Probe::On);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(weapon, 2);
    EXPECT_TRUE(normalOnly.ActiveSelf());
    EXPECT_FALSE(challengeOnly.ActiveSelf());
}

TEST(BoardSceneTest, BoardAndBonusLevelFilesReadCleanWithTheirNamedObjects) {
    PlayWorld w;
    // Registered first so that the reader knows the component types these files use.
    RegisterJuiceComponents();
    RegisterSkillComponents();
    // Reads the game's own assets in place of test fixtures.
    engine::Resources::SetRoots({std::string(TW_SOURCE_DIR) + "/assets"});
    engine::DataErrors errors;
    engine::TemplateReader reader(errors);
    auto board = reader.ReadTemplate("Scenes/game/Board");
    auto bonus = reader.ReadTemplate("Scenes/game/BonusLevel");
    ASSERT_TRUE(board && bonus);
    EXPECT_EQ(board->name, "game");
    EXPECT_EQ(bonus->name, "bonusLevel");
    for (const char* path : {"bottom", "pieceRoot", "knifeRoot", "juicer", "tutorial", "skillBar"})
        EXPECT_NE(board->Find(path), nullptr) << path;
    engine::GameObject* controller = board->Find("controller");
    ASSERT_NE(controller, nullptr);
    GameManager* gm = controller->GetComponent<GameManager>();
    PieceManager* pm = controller->GetComponent<PieceManager>();
    ASSERT_TRUE(gm && pm);
    // References written in the file must resolve to objects of this same template, which is why
    // pointers are compared and not names.
    EXPECT_EQ(gm->knifeRoot.Get(), board->Find("knifeRoot"));
    EXPECT_EQ(pm->pieceRoot.Get(), board->Find("pieceRoot"));
    ASSERT_NE(gm->skillUI.Get(), nullptr);
    EXPECT_EQ(&gm->skillUI->gameObject(), board->Find("skillBar"));
    EXPECT_FALSE(board->Find("tutorial")->ActiveSelf());
    engine::Vector3 cup = board->Find("juicer")->transform.LocalPosition();
    // Near the bottom-left corner, with its whole outline inside a phone-wide view.
    EXPECT_NEAR(cup.x, -4.1f, 1e-4);
    EXPECT_NEAR(cup.y, -8.f, 1e-4);
    // Each problem the reader collected becomes its own failure with its text, so one run lists
    // them all.
    for (const auto& e : errors.All()) ADD_FAILURE() << e.ToString();
}

}  // namespace
