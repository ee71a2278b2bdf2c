/*
 * Drives a button and a text field through the Input module, not through the scene's own pointer
 * helpers. Input calls only queue up what happened, and each Step lets the UI take it in, so the
 * checks come after a Step.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UITestScene;

// The event system reads the input module's primary pointer and keyboard when nothing else
// feeds it: the mouse taps a button, then types into a field.
TEST(UIInputTest, MouseAndKeyboardFromTheInputModule) {
    UITestScene s;
    Input& in = Input::Get();
    auto& img = s.Image("OkButton", nullptr, {0, 0}, {300, 120});
    int clicks = 0;
    img.gameObject().AddComponent<Button>().AddListener([&] { ++clicks; });
    Vector2 at = s.ScreenOf({0, 0});
    // Press and release both arrive before one Step, and must still count as a single click.
    in.PointerDown(Input::kMouseId, at);
    in.PointerUp(Input::kMouseId, at);
    s.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(s.es->CurrentSelected(), &img.gameObject());

    auto& box = s.Image("Name", nullptr, {0, 400}, {400, 100});
    auto& field = box.gameObject().AddComponent<InputField>();
    std::string ended;
    field.AddEndEditListener([&](const std::string& t) { ended = t; });
    Vector2 fieldAt = s.ScreenOf({0, 400});
    in.PointerDown(Input::kMouseId, fieldAt);
    in.PointerUp(Input::kMouseId, fieldAt);
    s.Step();
    // Focus has to be in place first, since the typed text goes to the focused field.
    ASSERT_TRUE(field.IsFocused());
    EXPECT_TRUE(in.TextInputActive());
    in.Text("Lime");
    s.Step();
    in.KeyDown("backspace");
    in.KeyUp("backspace");
    s.Step();
    // Enter ends the edit: the listener gets the text left after the backspace, "Lime" less its
    // last letter, and text input is switched off.
    in.KeyDown("enter");
    s.Step();
    EXPECT_EQ(field.GetText(), "Lim");
    EXPECT_EQ(ended, "Lim");
    EXPECT_FALSE(in.TextInputActive());
}
