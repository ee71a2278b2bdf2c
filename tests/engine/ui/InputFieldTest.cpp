/*
 * Exercises text editing and slider input through the same scene helpers. For a text field, a tap
 * gives it focus, fed text waits until the next step applies it, and the end of the edit is
 * reported to listeners and bound handlers. The fixture records those reports along with each
 * switch of text entry, so tests can check both their order and their number. The slider test
 * needs no text setup and builds its own scene.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UITestScene;

namespace {

struct InputFieldTest : ::testing::Test {
    UITestScene s;
    InputField* field = nullptr;
    Text* label = nullptr;
    std::vector<std::string> ended;
    std::vector<bool> entry;  // text entry switched on / off
    Vector2 at;

    void SetUp() override {
        // The module reports here when it wants text entry on or off, in place of a platform
        // keyboard.
        UIModule::Get().SetTextInputBackend([this](bool on) { entry.push_back(on); }, {});
        auto& box = s.Image("NameInput", nullptr, {0, 200}, {500, 100});
        field = &box.gameObject().AddComponent<InputField>();
        label =
            &s.Rect("Text", &box.gameObject(), {0, 0}, {480, 90}).gameObject().AddComponent<Text>();
        field->textComponent = label;
        field->SetText("Kiwi");
        field->AddEndEditListener([this](const std::string& t) { ended.push_back(t); });
        at = s.ScreenOf({0, 200});
        s.Step();
    }
};

}  // namespace

TEST_F(InputFieldTest, PressFocusesTypingEditsAndEnterEnds) {
    EXPECT_EQ(label->text, "Kiwi");
    s.Tap(at);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(entry, (std::vector<bool>{true}));
    UIModule::Get().FeedTextInput({"é!", 0, false, false});
    s.Step();
    EXPECT_EQ(field->GetText(), "Kiwié!");
    EXPECT_EQ(label->text, "Kiwié!");
    // The two backspaces remove "é!", which is three bytes in UTF-8, so deletion must go by
    // character and not by byte.
    UIModule::Get().FeedTextInput({"", 2, true, false});  // two backspaces, then Enter
    s.Step();
    EXPECT_EQ(field->GetText(), "Kiwi");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Kiwi"}));
    EXPECT_EQ(entry, (std::vector<bool>{true, false}));
    // Enter also clears the selection, besides dropping the focus and switching text entry off.
    EXPECT_EQ(s.es->CurrentSelected(), nullptr);
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEdit) {
    s.Tap(at);
    UIModule::Get().FeedTextInput({"s", 0, false, false});
    s.Step();
    // The press lands on empty space; losing the focus this way must report the text just as Enter
    // does.
    s.Tap(s.ScreenOf({0, -600}));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Kiwis"}));
}

TEST_F(InputFieldTest, ReadOnlyFieldsAndLimitsRefuseEdits) {
    field->SetEditable(false);
    // A field that is not editable never takes the focus, so the text fed next has nowhere to go
    // and no end of edit is recorded.
    s.Tap(at);
    EXPECT_FALSE(field->IsFocused());
    UIModule::Get().FeedTextInput({"x", 0, false, false});
    s.Step();
    EXPECT_EQ(field->GetText(), "Kiwi");

    field->SetEditable(true);
    field->characterLimit = 6;
    s.Tap(at);
    s.Step();  // typing before the focus is not kept for the field
    UIModule::Get().FeedTextInput({"banana", 0, false, false});
    s.Step();
    // "Kiwi" uses four of the six characters, so only "ba" is taken from "banana"; the rest is cut
    // off rather than the whole input refused.
    EXPECT_EQ(field->GetText(), "Kiwiba");
    field->SetEditable(false);  // locking a focused field ends its edit
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Kiwiba"}));
}

namespace {
class RowEditor : public Component {
  public:
    std::vector<std::string> names;
    void OnNameEdited(const std::string& name) { names.push_back(name); }
};
}  // namespace

TEST_F(InputFieldTest, BoundEndOfEditHandlersReceiveTheText) {
    // Here the bound handler takes the text as its argument, unlike a button's, which takes the
    // sender.
    ComponentRegistry::Instance()
        .Add<RowEditor>("UIRowEditor")
        .Handler("OnNameEdited", &RowEditor::OnNameEdited);
    auto& row = GameObject::Create("row");
    auto* editor = static_cast<RowEditor*>(ComponentRegistry::Instance().AddTo(row, "UIRowEditor"));
    HandlerBinding b;
    b.target = &row;
    b.component = "UIRowEditor";
    b.method = "OnNameEdited";
    field->onEndEdit.push_back(b);
    s.Tap(at);
    // Within one input the backspaces come first, then the text, then Enter: four deletions empty
    // "Kiwi", "Pear" is typed, and the edit ends with it. Typing first would have deleted "Pear"
    // again.
    UIModule::Get().FeedTextInput({"Pear", 4, true, false});
    s.Step();
    EXPECT_EQ(editor->names, (std::vector<std::string>{"Pear"}));
}

TEST(SliderTest, ValueMovesFillAndHandleAndPointerSetsIt) {
    UITestScene s;
    auto& bar = s.Rect("LevelProgressSlider", nullptr, {0, 0}, {800, 40});
    auto& area = s.Rect("Fill Area", &bar.gameObject(), {0, 0}, {0, 0});
    // The area stretches over the whole bar, so the fill's right anchor is a fraction of 800
    // units: 2.5 of 10 gives 0.25 and a width of 200.
    area.SetAnchors({0, 0}, {1, 1});
    auto& fill = s.Rect("Fill", &area.gameObject(), {0, 0}, {0, 0});
    auto& slider = bar.gameObject().AddComponent<Slider>();
    // Gives the bar an image that pointer presses can hit; as first sibling it is drawn behind the
    // fill.
    s.Image("bg", &bar.gameObject(), {0, 0}, {800, 40}).gameObject().SetAsFirstSibling();
    slider.fillRect = &fill;
    slider.SetMaxValue(10);
    std::vector<float> seen;
    slider.AddListener([&](float v) { seen.push_back(v); });
    slider.SetValue(2.5f);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.25f);
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(fill.Width(), 200);
    slider.SetValue(99);
    // Values beyond the maximum are clamped to it.
    EXPECT_FLOAT_EQ(slider.Value(), 10);

    // The bar runs from -400 to 400, so x = 200 is 600/800 = 0.75 of the range, or 7.5.
    s.Tap(s.ScreenOf({200, 0}));  // three quarters along the bar
    EXPECT_NEAR(slider.Value(), 7.5f, 1e-3f);
    slider.SetInteractable(false);
    s.Tap(s.ScreenOf({-400, 0}));
    EXPECT_NEAR(slider.Value(), 7.5f, 1e-3f);
    // The listener heard 2.5, 10 and 7.5; the tap on the disabled slider added nothing.
    EXPECT_EQ(seen.size(), 3u);
    slider.wholeNumbers = true;
    slider.SetValueWithoutNotify(3.4f);
    // With whole numbers on, 3.4 is stored as 3, and the listener count stays at three.
    EXPECT_FLOAT_EQ(slider.Value(), 3);
    EXPECT_EQ(seen.size(), 3u);
}
