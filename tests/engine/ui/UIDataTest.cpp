/*
 * Checks that JSON templates fill UI components with the right values, that bad values are
 * reported, and that an image can take its sprite's size. UI types must be registered before a
 * TemplateReader reads a template; problems are collected in DataErrors rather than stopping the
 * read. The resulting tree can then be copied under the canvas with Resources::Instantiate, where
 * its layout becomes visible in world positions. Resource roots and cache are shared state, so the
 * test that changes them also restores them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UITestScene.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RegisterUIComponents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UITestScene;

namespace {

// A panel template as a scene author writes it.
const char* kPanel = R"({
  "name": "GoldPanel",
  "components": [
    {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
     "anchoredPosition": [-44, -44], "sizeDelta": [210, 234]},
    {"type": "Image", "sprite": "game/bottom", "color": "#3A180D", "imageType": "Filled",
     "fillMethod": "Horizontal", "fillOrigin": 1, "fillAmount": 0.5, "raycastTarget": false}
  ],
  "children": [
    {"name": "Coin", "components": [
      {"type": "RectTransform", "sizeDelta": [100, 50]},
      {"type": "Text", "text": "+120", "fontSize": 90, "color": [1, 1, 1, 0.5],
       "alignment": "MiddleRight", "outline": true},
      {"type": "Button", "interactable": false,
       "onClick": [{"target": "", "component": "UIDataProbe", "method": "Hit"}]}
    ]},
    {"name": "Grid", "components": [
      {"type": "RectTransform"},
      {"type": "GridLayoutGroup", "cellSize": [360, 300], "spacing": [270, 20],
       "padding": {"left": 40, "right": 40}, "constraint": "FixedColumnCount",
       "constraintCount": 2}
    ]},
    {"name": "Field", "components": [
      {"type": "RectTransform"}, {"type": "InputField", "text": "TEAM 3", "readOnly": true}
    ]},
    {"name": "Bar", "components": [
      {"type": "RectTransform"}, {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 4}
    ]}
  ]
})";

}  // namespace

TEST(UIDataTest, TemplatesFillEveryWidgetAndCopiesKeepTheLayout) {
    UITestScene s;
    RegisterUIComponents();
    // The Coin button's onClick refers to this component name, so it is registered before the
    // template is read.
    ComponentRegistry::Instance().Add<Component>("UIDataProbe");
    DataErrors errors;
    TemplateReader reader(errors);
    auto tree = reader.ReadTemplateJson(nlohmann::json::parse(kPanel), "GoldPanel.json");
    ASSERT_TRUE(tree);
    // Each collected error becomes its own test failure with its text, so one run shows all the
    // problems in the template.
    for (auto& e : errors.All()) ADD_FAILURE() << e.ToString();

    auto* img = tree->GetComponent<UIImage>();
    ASSERT_TRUE(img);
    EXPECT_EQ(img->sprite, "game/bottom");
    EXPECT_EQ(img->type, UIImage::Type::Filled);
    EXPECT_EQ(img->fillMethod, UIImage::FillMethod::Horizontal);
    EXPECT_EQ(img->fillOrigin, 1);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.5f);
    EXPECT_FALSE(img->raycastTarget);
    // The hex pairs 3A, 18 and 0D are 58, 24 and 13.
    EXPECT_EQ(img->color, Color::FromBytes(58, 24, 13));
    auto* text = tree->Find("Coin")->GetComponent<Text>();
    EXPECT_EQ(text->text, "+120");
    EXPECT_EQ(text->fontSize, 90);
    EXPECT_EQ(text->alignment, Text::Anchor::MiddleRight);
    EXPECT_TRUE(text->outline);
    auto* button = tree->Find("Coin")->GetComponent<Button>();
    EXPECT_FALSE(button->Interactable());
    ASSERT_EQ(button->onClick.size(), 1u);
    EXPECT_EQ(button->onClick[0].method, "Hit");
    auto* grid = tree->Find("Grid")->GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->cellSize, (Vector2{360, 300}));
    // Only left and right are given in the template; the other two sides stay 0.
    EXPECT_EQ(grid->padding, (RectOffset{40, 40, 0, 0}));
    EXPECT_EQ(grid->constraint, GridLayoutGroup::Constraint::FixedColumnCount);
    // Being read-only does not keep the field from taking its text from the template.
    EXPECT_EQ(tree->Find("Field")->GetComponent<InputField>()->GetText(), "TEAM 3");
    EXPECT_FLOAT_EQ(tree->Find("Bar")->GetComponent<Slider>()->Value(), 4);

    // Placed under the canvas, the copy sits 44 units in from the top-right corner.
    GameObject& copy = Resources::Instantiate(*tree, s.canvasGo);
    auto* rt = copy.GetComponent<RectTransform>();
    EXPECT_EQ(rt->AnchoredPosition(), (Vector2{-44, -44}));
    EXPECT_EQ(rt->Size(), (Vector2{210, 234}));
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // The canvas reaches 5.4 by 9.6 world units from its centre, and 44 units are 0.44. Anchor and
    // pivot are both the top-right corner, so corner 2 lies exactly at the anchored position.
    EXPECT_NEAR(corners[2].x, 5.4f - 0.44f, 1e-4f);
    EXPECT_NEAR(corners[2].y, 9.6f - 0.44f, 1e-4f);
    // The click target must be the copy itself. If it still pointed into the template tree,
    // pressing the copied button would address the wrong object.
    EXPECT_EQ(copy.Find("Coin")->GetComponent<Button>()->onClick[0].target.Get(), &copy);
}

TEST(UIDataTest, BadValuesAreReportedWithTheirKey) {
    UITestScene s;
    RegisterUIComponents();
    DataErrors errors;
    TemplateReader reader(errors);
    auto tree = reader.ReadTemplateJson(nlohmann::json::parse(R"({"name": "x", "components": [
            {"type": "Image", "fillMethod": "Spiral"}, {"type": "Text", "alignment": 12}]})"),
                                        "x.json");
    // Reading goes on after the first bad value, so both are reported, in the order of the
    // components. The count is asserted first because the lines below index into the list.
    ASSERT_EQ(errors.All().size(), 2u);
    EXPECT_EQ(errors.All()[0].key, "fillMethod");
    EXPECT_EQ(errors.All()[1].key, "alignment");
}

TEST(UIDataTest, NativeSizeComesFromTheSprite) {
    // Points resource lookup at the fixtures; clearing the cache keeps results loaded from the
    // earlier roots from being used.
    Resources::SetRoots({std::string(TW_FIXTURES_DIR) + "/ui"});
    Resources::ClearCache();
    {
        UITestScene s;
        auto& img = s.Image("icon", nullptr, {0, 0}, {10, 10});
        // Starts stretched over the parent, where the size would depend on the parent's.
        // SetNativeSize must therefore bring the anchors together at the lower-left one for the
        // size to be exactly 120 by 80.
        img.rectTransform().SetAnchors({0, 0}, {1, 1});
        img.sprite = "bar";
        img.SetNativeSize();
        EXPECT_EQ(img.rectTransform().Size(), (Vector2{120, 80}));
        EXPECT_EQ(img.rectTransform().AnchorMax(), (Vector2{0, 0}));
        img.sprite = "missing";
        img.SetNativeSize();  // a missing sprite leaves the size alone
        EXPECT_EQ(img.rectTransform().Size(), (Vector2{120, 80}));
    }
    // Restored for later tests, after the inner scope has destroyed the scene. The checks above
    // use EXPECT, so a failed one still lets the test get here.
    Resources::SetRoots(Resources::DefaultRoots());
    Resources::ClearCache();
}
