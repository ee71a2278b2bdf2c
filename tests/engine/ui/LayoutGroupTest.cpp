/*
 * Checks where vertical and grid layout groups put their children and what size they give them.
 * The tests build a list or panel in a UITestScene, add children, then run a layout pass with Step
 * or Canvas::ForceUpdateCanvases before reading positions back. TopLeftInParent expresses the
 * results as distances from the parent's top-left corner, so expected values add up directly from
 * padding, sizes and spacing.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using uitest::UITestScene;

namespace {

// Top-left corner of a child in its parent's space, measured from the parent's top-left.
Vector2 TopLeftInParent(const RectTransform& child) {
    // The child's rect is relative to its own origin, so its local position is added to bring it
    // into the parent's space; y is then flipped to grow downwards. Rotation and scale are not
    // considered, and the child must have a parent rect.
    const RectTransform* p = child.ParentRect();
    Rect pr = p->GetRect();
    Rect r = child.GetRect();
    Vector3 l = child.transform().LocalPosition();
    return {l.x + r.x - pr.x, pr.yMax() - (l.y + r.yMax())};
}

struct GridCase {
    GridLayoutGroup::Constraint constraint;
    int count;
    LayoutGroup::Alignment alignment;
    int children;
    int expectColumns;
    std::vector<Vector2> topLefts;  // of the first children
};

class GridCases : public ::testing::TestWithParam<GridCase> {};

}  // namespace

TEST(LayoutGroupTest, VerticalListStacksInSiblingOrderAndSkipsHiddenRows) {
    UITestScene s;
    auto& list = s.Rect("list", nullptr, {0, 0}, {600, 1000});
    auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
    group.spacing = 10;
    group.padding = {30, 0, 20, 0};
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 4; ++i)
        rows.push_back(&s.Rect("r" + std::to_string(i), &list.gameObject(), {}, {100, 120}));
    rows[1]->SetSizeDelta({100, 156});
    s.Step();
    // Rows start at the top padding of 20. The second is at 20 + 120 + 10 = 150, the third at 150
    // + 156 + 10 = 316.
    EXPECT_EQ(TopLeftInParent(*rows[0]), (Vector2{30, 20}));
    EXPECT_EQ(TopLeftInParent(*rows[1]), (Vector2{30, 150}));
    EXPECT_EQ(TopLeftInParent(*rows[2]), (Vector2{30, 316}));
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 20 + 120 + 156 + 120 + 120 + 30);

    // A hidden row gives up both its height and its spacing. The visible order becomes r3, r0, r2,
    // so r2 lands at 150 + 120 + 10 = 280.
    rows[1]->gameObject().SetActive(false);
    rows[3]->gameObject().SetAsFirstSibling();
    s.Step();
    EXPECT_EQ(TopLeftInParent(*rows[3]), (Vector2{30, 20}));
    EXPECT_EQ(TopLeftInParent(*rows[0]), (Vector2{30, 150}));
    EXPECT_EQ(TopLeftInParent(*rows[2]), (Vector2{30, 280}));

    group.childControlWidth = true;
    group.childAlignment = LayoutGroup::Alignment::UpperCenter;
    s.Step();
    // The list's 600 minus the left padding of 30.
    EXPECT_FLOAT_EQ(rows[0]->Width(), 570);
}

TEST_P(GridCases, PlacesCellsRowByRow) {
    const GridCase& c = GetParam();
    UITestScene s;
    auto& panel = s.Rect("panel", nullptr, {0, 0}, {1080, 1200});
    auto& grid = panel.gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {270, 300};
    grid.spacing = {45, 20};
    grid.padding = {60, 60, 10, 0};
    grid.constraint = c.constraint;
    grid.constraintCount = c.count;
    grid.childAlignment = c.alignment;
    std::vector<RectTransform*> kids;
    for (int i = 0; i < c.children; ++i)
        kids.push_back(&s.Rect("k" + std::to_string(i), &panel.gameObject(), {}, {10, 10}));
    s.Step();
    int cols = 0, rows = 0;
    grid.CellCounts(c.children, cols, rows);
    EXPECT_EQ(cols, c.expectColumns);
    // A case may list fewer corners than it has children, but not more, because the index also
    // goes into kids.
    for (size_t i = 0; i < c.topLefts.size(); ++i) {
        EXPECT_EQ(TopLeftInParent(*kids[i]), c.topLefts[i]) << "child " << i;
        EXPECT_EQ(kids[i]->Size(), (Vector2{270, 300}));
    }
}

using C = GridLayoutGroup::Constraint;
using A = LayoutGroup::Alignment;
// Columns are 270 + 45 = 315 apart and rows 300 + 20 = 320, counted from the padding of 60 and 10.
// With one fixed row, the column count follows from the number of children.
INSTANTIATE_TEST_SUITE_P(
    Grids, GridCases,
    ::testing::Values(
        // 960 inner units hold three 270 cells with 45 between them.
        GridCase{C::Flexible, 0, A::UpperLeft, 5, 3, {{60, 10}, {375, 10}, {690, 10}, {60, 330}}},
        GridCase{C::FixedColumnCount, 2, A::UpperLeft, 3, 2, {{60, 10}, {375, 10}, {60, 330}}},
        // Centred: the 900-unit block sits in the middle of the 960 inner units.
        GridCase{C::FixedColumnCount, 3, A::UpperCenter, 3, 3, {{90, 10}, {405, 10}, {720, 10}}},
        GridCase{C::FixedRowCount, 1, A::UpperLeft, 2, 2, {{60, 10}, {375, 10}}}));

namespace {
// Reads a row's place in the late update, as a screen that positions things after layout.
class LateReader : public Component {
  public:
    RectTransform* row = nullptr;
    // No layout here produces this value, so it shows when nothing was read.
    Vector2 seen{-1, -1};
    void LateUpdate() override {
        if (row) seen = TopLeftInParent(*row);
    }
};
}  // namespace

TEST(LayoutGroupTest, LateUpdatesSeeThisFramesLayout) {
    UITestScene s;
    auto& list = s.Rect("list", nullptr, {0, 0}, {600, 1000});
    list.gameObject().AddComponent<VerticalLayoutGroup>().spacing = 4;
    s.Rect("first", &list.gameObject(), {}, {100, 120});
    auto& reader = GameObject::Create("reader").AddComponent<LateReader>();
    s.Step();
    // Added between frames, so the next Step must lay it out before LateUpdate reads it.
    reader.row = &s.Rect("added", &list.gameObject(), {}, {100, 120});
    s.Step();
    EXPECT_EQ(reader.seen, (Vector2{0, 124}));
    auto& third = s.Rect("third", &list.gameObject(), {}, {100, 120});
    Canvas::ForceUpdateCanvases();  // placed without waiting for the frame
    EXPECT_EQ(TopLeftInParent(third), (Vector2{0, 248}));
}
