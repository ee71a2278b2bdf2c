/*
 * Drives pointer input through a small UI scene and checks which object is selected, pressed,
 * clicked or hit. Each test starts with one button, whose screen position the fixture stores, and
 * then sends presses, moves and releases through the scene helpers. Results are read from the
 * event system's current selection, from listeners on the button and from the probe components.
 * Down and Up each run a frame, so state can be examined between a press and its release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerClickHandler.h"

using namespace engine;
using uitest::UITestScene;

namespace {

// Records what the selection is when per-frame updates run.
class SelectionProbe : public Component {
  public:
    // One entry is added per update; "-" stands both for no selection and for no current event
    // system.
    std::vector<std::string> seen;
    void Update() override {
        auto* es = EventSystem::Current();
        GameObject* sel = es ? es->CurrentSelected() : nullptr;
        seen.push_back(sel ? sel->name : "-");
    }
};

// A handler target bound from data, taking the pressed button.
class ClickProbe : public Component {
  public:
    std::vector<GameObject*> senders;
    // The argument is the object of the button that was pressed, not the object this component
    // sits on.
    void OnClickMainBtn(GameObject* sender) { senders.push_back(sender); }
};

// Takes clicks without being a selectable, so a click can be counted while the selection stays
// empty.
class TileClicks : public Component, public PointerClickHandler {
  public:
    int clicks = 0;
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

struct EventSystemTest : ::testing::Test {
    UITestScene s;
    Button* button = nullptr;
    Vector2 buttonPoint;
    void SetUp() override {
        auto& img = s.Image("PlayButton", nullptr, {0, -300}, {400, 160});
        button = &img.gameObject().AddComponent<Button>();
        // Pointer input is in screen coordinates, so the button's canvas position is converted
        // once here.
        buttonPoint = s.ScreenOf({0, -300});
    }
};

}  // namespace

TEST_F(EventSystemTest, PressSelectsTheButtonBeforeUpdatesRun) {
    auto& probe = GameObject::Create("probe").AddComponent<SelectionProbe>();
    s.Step();
    s.Down(buttonPoint);
    s.Up(buttonPoint);
    s.Down(s.ScreenOf({0, 500}));  // the empty board
    s.Up(s.ScreenOf({0, 500}));
    // One entry per frame: idle, press, release, press on the board, release. The second entry
    // already names the button, so selection is handled before Update in the press frame;
    // releasing keeps it, and the press on empty space clears it.
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"-", "PlayButton", "PlayButton", "-", "-"}));
}

TEST_F(EventSystemTest, NonSelectableImageOnTopClearsTheSelection) {
    s.Tap(buttonPoint);
    EXPECT_EQ(s.es->CurrentSelected(), &button->gameObject());
    // Added after the button and centred on the same point, this image is drawn over it and takes
    // the press.
    s.Image("overlay", nullptr, {0, -300}, {1080, 400});
    s.Tap(buttonPoint);
    EXPECT_EQ(s.es->CurrentSelected(), nullptr);
}

TEST_F(EventSystemTest, NonInteractableButtonIsNotSelectedNorClicked) {
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    button->SetInteractable(false);
    s.Tap(buttonPoint);
    EXPECT_EQ(s.es->CurrentSelected(), nullptr);
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    // The group sits on the canvas, above the button, so switching it off blocks the button even
    // though the button's own flag is on again. Both have to allow interaction for a click to
    // count.
    auto& group = s.canvasGo->AddComponent<CanvasGroup>();
    group.interactable = false;
    s.Tap(buttonPoint);
    EXPECT_EQ(clicks, 0);
    group.interactable = true;
    s.Tap(buttonPoint);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, InactiveEventSystemBlocksAllUiInput) {
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    s.esGo->SetActive(false);
    // An inactive event system stops being the current one at once, without a step, and becomes
    // current again when its object is reactivated.
    EXPECT_EQ(EventSystem::Current(), nullptr);
    s.Tap(buttonPoint);
    EXPECT_EQ(clicks, 0);
    s.esGo->SetActive(true);
    ASSERT_EQ(EventSystem::Current(), s.es);
    s.Tap(buttonPoint);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DeactivatingMidPressCancelsTheClick) {
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    s.Down(buttonPoint);
    EXPECT_TRUE(button->IsPressed());
    // Deactivation drops the press immediately. The release that follows reactivation therefore
    // has no press to match, although it lands on the button.
    s.esGo->SetActive(false);
    EXPECT_FALSE(button->IsPressed());
    s.esGo->SetActive(true);
    s.Up(buttonPoint);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, ClickNeedsReleaseOverTheSameButtonAndCarriesTheSender) {
    // The component and its handler are registered under strings because the binding below finds
    // them by name. These strings must match those in the binding, and the method must be
    // registered for the click to reach it.
    ComponentRegistry::Instance()
        .Add<ClickProbe>("UIClickProbe")
        .Handler("OnClickMainBtn", &ClickProbe::OnClickMainBtn);
    auto& menu = GameObject::Create("menu");
    auto* probe =
        static_cast<ClickProbe*>(ComponentRegistry::Instance().AddTo(menu, "UIClickProbe"));
    HandlerBinding b;
    b.target = &menu;
    b.component = "UIClickProbe";
    b.method = "OnClickMainBtn";
    button->onClick.push_back(b);
    std::vector<GameObject*> listened;
    button->AddListener([&](GameObject* sender) { listened.push_back(sender); });

    s.Down(buttonPoint);
    s.Up(s.ScreenOf({0, 500}));  // slid off before release
    // The press alone must not call the handler, and neither may a release over another place.
    EXPECT_TRUE(probe->senders.empty());

    s.Down(buttonPoint);
    s.MoveTo(buttonPoint + Vector2{4, 0});  // a jitter under the drag threshold
    s.Up(buttonPoint + Vector2{4, 0});
    ASSERT_EQ(probe->senders.size(), 1u);
    EXPECT_EQ(probe->senders[0], &button->gameObject());
    EXPECT_EQ(listened, (std::vector<GameObject*>{&button->gameObject()}));
}

TEST_F(EventSystemTest, ButtonThatDestroysItselfInAHandlerStopsSafely) {
    int later = 0;
    // Destroys the button while its listeners are being called. The loop over them must notice
    // this and stop, so the second listener stays at 0.
    button->AddListener([&] { Runtime::Current().DestroyImmediate(&button->gameObject()); });
    button->AddListener([&] { ++later; });
    s.Tap(buttonPoint);
    EXPECT_EQ(later, 0);
    s.Tap(buttonPoint);  // nothing left there
}

TEST_F(EventSystemTest, ClicksReachTheNearestHandlerUpTheHierarchy) {
    auto& tile = s.Image("tile", nullptr, {0, 300}, {270, 300});
    tile.gameObject().tag = "Weapon";
    // The handler is on the parent, while the icon in front of it receives the hit. The click has
    // to climb from the icon to the tile.
    auto& clicks = tile.gameObject().AddComponent<TileClicks>();
    s.Image("icon", &tile.gameObject(), {0, 0}, {100, 100});  // a child graphic on top
    s.Tap(s.ScreenOf({0, 300}));
    EXPECT_EQ(clicks.clicks, 1);
    EXPECT_EQ(s.es->CurrentSelected(), nullptr);  // not a selectable
}

TEST_F(EventSystemTest, RaycastAllListsEveryHitTopmostFirst) {
    auto& back = s.Image("back", nullptr, {0, 0}, {800, 800});
    auto& mid = s.Image("mid", nullptr, {0, 0}, {400, 400});
    mid.gameObject().tag = "ButtonTag";
    auto& front = s.Image("front", &mid.gameObject(), {0, 0}, {100, 100});
    auto& ghost = s.Image("ghost", nullptr, {0, 0}, {800, 800});
    // This image and the next two cover the centre and are drawn later, yet each is left out for a
    // different reason: its own raycast flag, an inactive object, or a canvas group that lets rays
    // through.
    ghost.raycastTarget = false;
    auto& hidden = s.Image("hidden", nullptr, {0, 0}, {800, 800});
    hidden.gameObject().SetActive(false);
    auto& passThrough = s.Image("passThrough", nullptr, {0, 0}, {800, 800});
    passThrough.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;

    // A second canvas sorted above the first.
    auto& topCanvasGo = GameObject::Create("TopCanvas");
    topCanvasGo.AddComponent<Canvas>().sortingOrder = 5;
    s.Image("popup", &topCanvasGo, {0, 0}, {200, 200});

    auto names = [&](Vector2 p) {
        std::vector<std::string> out;
        for (auto& h : s.es->RaycastAll(p)) out.push_back(h.gameObject->name);
        return out;
    };
    Vector2 centre = s.ScreenOf({0, 0});
    EXPECT_EQ(names(centre), (std::vector<std::string>{"popup", "front", "mid", "back"}));
    // At x = 150 the popup, reaching 100, and the front image, reaching 50, are missed, while mid
    // reaches 200. At x = 350 only back, which reaches 400, is left.
    EXPECT_EQ(names(s.ScreenOf({150, 0})), (std::vector<std::string>{"mid", "back"}));
    EXPECT_EQ(names(s.ScreenOf({350, 0})), (std::vector<std::string>{"back"}));

    // Sibling order is drawing order: moving "back" last puts it on top.
    back.gameObject().SetAsLastSibling();
    // The popup stays first because its canvas has the higher sorting order; sibling order decides
    // only within a canvas.
    EXPECT_EQ(names(centre), (std::vector<std::string>{"popup", "back", "front", "mid"}));

    // The first hit carrying a tag, as a screen looks for it.
    GameObject* tagged = nullptr;
    // The hits come topmost first, so stopping at the first match yields the frontmost tagged
    // object.
    for (auto& h : s.es->RaycastAll(s.ScreenOf({150, 0})))
        if (h.gameObject->tag == "ButtonTag") {
            tagged = h.gameObject;
            break;
        }
    EXPECT_EQ(tagged, &mid.gameObject());
    (void)front;
}

TEST_F(EventSystemTest, PointerOverUiFollowsTheLastPointerPosition) {
    // Moving without pressing is enough to update the answer.
    s.MoveTo(buttonPoint);
    EXPECT_TRUE(s.es->IsPointerOverUI());
    s.MoveTo(s.ScreenOf({0, 600}));
    EXPECT_FALSE(s.es->IsPointerOverUI());
}

TEST_F(EventSystemTest, PressAndReleaseInOneFrameStillClicks) {
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    // The press and the release both arrive before the frame is processed, so both must be
    // handled, in order, and leave no press behind.
    s.Tap(buttonPoint);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(EventSystemTest, PressedTintAndScaleFeedback) {
    auto& img = *button->gameObject().GetComponent<UIImage>();
    button->pressedScale = 0.9f;
    std::vector<bool> changes;
    button->onPressedChanged = [&](Selectable&, bool pressed) { changes.push_back(pressed); };
    s.Down(buttonPoint);
    EXPECT_EQ(img.StateTint(), button->pressedColor);
    EXPECT_NEAR(button->transform().LocalScale().x, 0.9f, 1e-6f);
    s.Up(buttonPoint);
    EXPECT_EQ(img.StateTint(), button->normalColor);
    EXPECT_NEAR(button->transform().LocalScale().x, 1.0f, 1e-6f);
    // The callback reports changes only: one true for the press and one false for the release.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    button->SetInteractable(false);
    // The disabled tint applies as soon as the flag is set, with no step in between.
    EXPECT_EQ(img.StateTint(), button->disabledColor);
}
