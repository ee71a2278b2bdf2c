#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using uitest::UITestScene;

namespace {

// Where every shown rectangle under a root is and how it is laid out.
struct Placed {
    std::string name;
    Vector3 local;
    Vector2 size, anchorMin, anchorMax;
};

void Collect(GameObject& go, std::vector<Placed>& out) {
    if (!go.ActiveInHierarchy()) return;
    if (auto* rt = go.GetComponent<RectTransform>())
        out.push_back(
            {go.name, go.transform.LocalPosition(), rt->Size(), rt->AnchorMin(), rt->AnchorMax()});
    for (int i = 0; i < go.ChildCount(); ++i) Collect(*go.GetChild(i), out);
}

// The whole layout done from scratch: every shown rectangle synced, every group run, parents
// first. What the dirty pass leaves must be what this gives.
void FullLayout(GameObject& go) {
    if (!go.ActiveInHierarchy()) return;
    if (auto* rt = go.GetComponent<RectTransform>()) rt->Sync();
    if (auto* g = go.GetComponent<LayoutGroup>(); g && g->Enabled()) g->ApplyLayout();
    for (int i = 0; i < go.ChildCount(); ++i) FullLayout(*go.GetChild(i));
}

// Fails naming each rectangle that a full layout would still move or resize.
void ExpectSettled(UITestScene& s) {
    std::vector<Placed> before, after;
    Collect(*s.canvasGo, before);
    FullLayout(*s.canvasGo);
    Collect(*s.canvasGo, after);
    ASSERT_EQ(before.size(), after.size());
    auto near = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    for (size_t i = 0; i < before.size(); ++i) {
        const Placed &a = before[i], &b = after[i];
        EXPECT_TRUE(near(a.local.x, b.local.x) && near(a.local.y, b.local.y))
            << a.name << " at " << a.local.x << "," << a.local.y << " belongs at " << b.local.x
            << "," << b.local.y;
        EXPECT_TRUE(near(a.size.x, b.size.x) && near(a.size.y, b.size.y))
            << a.name << " sized " << a.size.x << "x" << a.size.y << " should be " << b.size.x
            << "x" << b.size.y;
        EXPECT_EQ(a.anchorMin, b.anchorMin) << a.name;
        EXPECT_EQ(a.anchorMax, b.anchorMax) << a.name;
    }
}

// Two lists of rows (the second as tall as the screen, its rows centred) and a panel holding
// a stretched grid of cells, laid out and settled.
struct Board {
    UITestScene s;
    RectTransform *listA, *listB, *panel, *fill, *grid, *corner;
    VerticalLayoutGroup *groupA, *groupB;
    GridLayoutGroup* cells;
    std::vector<RectTransform*> rowsA;

    Board() {
        listA = &s.Rect("listA", nullptr, {-300, 400}, {500, 900});
        groupA = &listA->gameObject().AddComponent<VerticalLayoutGroup>();
        groupA->spacing = 4;
        for (int i = 0; i < 4; ++i)
            rowsA.push_back(&s.Rect("a" + std::to_string(i), &listA->gameObject(), {}, {100, 120}));
        listB = &s.Rect("listB", nullptr, {300, 0}, {500, -100});
        listB->SetAnchors({0.5f, 0}, {0.5f, 1});
        groupB = &listB->gameObject().AddComponent<VerticalLayoutGroup>();
        groupB->childAlignment = LayoutGroup::Alignment::MiddleCenter;
        s.Rect("b0", &listB->gameObject(), {}, {100, 120});
        panel = &s.Rect("panel", nullptr, {0, -500}, {800, 600});
        fill = &s.Rect("fill", &panel->gameObject(), {}, {});
        fill->SetAnchors({0, 0}, {1, 1});
        corner = &s.Rect("corner", &panel->gameObject(), {-10, -10}, {50, 50});
        corner->SetAnchors({1, 1}, {1, 1});
        grid = &s.Rect("grid", &fill->gameObject(), {}, {-40, -40});
        grid->SetAnchors({0, 0}, {1, 1});
        cells = &grid->gameObject().AddComponent<GridLayoutGroup>();
        cells->cellSize = {150, 100};
        cells->spacing = {10, 10};
        for (int i = 0; i < 7; ++i)
            s.Rect("c" + std::to_string(i), &grid->gameObject(), {}, {10, 10});
        s.Step();
    }
    UIModule::LayoutWork Work() const { return UIModule::Get().LayoutWorkDone(); }
};

struct ChangeCase {
    const char* what;
    std::function<void(Board&)> change;
    long groups;  // groups that must place their children again
};

class LayoutChanges : public ::testing::TestWithParam<ChangeCase> {};

}  // namespace

TEST_P(LayoutChanges, RelayOutExactlyWhatTheChangeReaches) {
    const ChangeCase& c = GetParam();
    Board b;
    ExpectSettled(b.s);
    b.s.Step();
    UIModule::LayoutWork before = b.Work();
    c.change(b);
    b.s.Step();
    UIModule::LayoutWork after = b.Work();
    EXPECT_EQ(after.groups - before.groups, c.groups) << c.what;
    ExpectSettled(b.s);
    // Once placed, a quiet frame does nothing at all.
    b.s.Step();
    EXPECT_EQ(b.Work().groups, after.groups) << c.what;
    EXPECT_EQ(b.Work().rects, after.rects) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutChanges,
    ::testing::Values(
        ChangeCase{"nothing", [](Board&) {}, 0},
        ChangeCase{"a rectangle outside any group moved by its world position",
                   [](Board& b) {
                       b.corner->transform().SetPosition({1, 1, 0});
                   },
                   0},
        ChangeCase{"a rectangle outside any group resized",
                   [](Board& b) {
                       b.corner->SetSizeDelta({80, 80});
                   },
                   0},
        // The stretched fill and grid follow the panel; the grid holds fewer columns.
        ChangeCase{"the panel holding the grid narrowed",
                   [](Board& b) {
                       b.panel->SetSizeDelta({500, 600});
                   },
                   1},
        ChangeCase{"a row grew",
                   [](Board& b) {
                       b.rowsA[1]->SetSizeDelta({100, 156});
                   },
                   1},
        ChangeCase{"a row hidden", [](Board& b) { b.rowsA[1]->gameObject().SetActive(false); }, 1},
        ChangeCase{"rows reordered", [](Board& b) { b.rowsA[3]->gameObject().SetAsFirstSibling(); },
                   1},
        ChangeCase{"a row added",
                   [](Board& b) {
                       b.s.Rect("new", &b.listA->gameObject(), {}, {90, 60});
                   },
                   1},
        // Placed without it in the same frame, before it is gone at the end of the frame.
        ChangeCase{"a row destroyed",
                   [](Board& b) { Runtime::Current().Destroy(&b.rowsA[0]->gameObject()); }, 1},
        ChangeCase{
            "a row moved to the other list",
            [](Board& b) { b.rowsA[2]->gameObject().SetParent(&b.listB->gameObject(), false); }, 2},
        ChangeCase{"a list's spacing changed", [](Board& b) { b.groupA->spacing = 30; }, 1},
        ChangeCase{"a grid's padding changed", [](Board& b) { b.cells->padding.left = 60; }, 1},
        ChangeCase{"a group switched off and on",
                   [](Board& b) {
                       b.groupB->SetEnabled(false);
                       b.groupB->SetEnabled(true);
                   },
                   1}),
    [](const ::testing::TestParamInfo<ChangeCase>& param) {
        std::string n;
        for (const char* p = param.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
        return n;
    });

// Every rectangle moves with the canvas, but only the list that is as tall as the screen
// changes size, so only its rows are placed again.
TEST(LayoutDirtyTest, AScreenResizeReflowsOnlyTheGroupsItResizes) {
    Board b;
    UIModule::LayoutWork before = b.Work();
    Vector3 row = b.listB->gameObject().GetChild(0)->transform.Position();
    Screen::SetSize(1080, 2340);
    b.s.Step();
    EXPECT_EQ(b.Work().groups - before.groups, 1);
    EXPECT_NEAR(b.listB->Height(), 2240, 1e-3f);
    // Centred in a list centred on the screen: the row stays where it was.
    EXPECT_NEAR(b.listB->gameObject().GetChild(0)->transform.Position().y, row.y, 1e-4f);
    EXPECT_NEAR(b.listA->transform().Position().y, 4.0f, 1e-4f);
    ExpectSettled(b.s);
}

TEST(LayoutDirtyTest, AGroupThatResizesAChildGroupReflowsItInTheSamePass) {
    UITestScene s;
    auto& outer = s.Rect("outer", nullptr, {}, {1000, 1500});
    auto& list = outer.gameObject().AddComponent<VerticalLayoutGroup>();
    list.childControlWidth = true;
    auto& inner = s.Rect("inner", &outer.gameObject(), {}, {100, 600});
    auto& grid = inner.gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {200, 100};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&s.Rect("c" + std::to_string(i), &inner.gameObject(), {}, {10, 10}));
    s.Step();
    int cols = 0, rows = 0;
    grid.CellCounts(5, cols, rows);
    EXPECT_EQ(cols, 5);
    ExpectSettled(s);

    outer.SetSizeDelta({450, 1500});  // the list narrows the grid to two columns
    s.Step();
    grid.CellCounts(5, cols, rows);
    EXPECT_EQ(cols, 2);
    EXPECT_NEAR(cells[2]->transform().LocalPosition().y,
                cells[0]->transform().LocalPosition().y - 100, 1e-3f);
    ExpectSettled(s);
}

// A rectangle moved to another parent is placed by the next pass, so that from then on it
// keeps its anchored place in the new parent when that one is resized.
TEST(LayoutDirtyTest, AReparentedRectangleIsPlacedByTheNextPass) {
    UITestScene s;
    auto& from = s.Rect("from", nullptr, {-300, 0}, {200, 200});
    auto& to = s.Rect("to", nullptr, {200, 0}, {400, 400});
    auto& item = s.Rect("item", &from.gameObject(), {0, 0}, {50, 50});
    item.SetAnchors({1, 1}, {1, 1});
    s.Step();
    Vector3 world = item.transform().Position();
    long rects = UIModule::Get().LayoutWorkDone().rects;

    item.gameObject().SetParent(&to.gameObject(), true);
    EXPECT_TRUE(item.LayoutDirty());
    s.Step();
    EXPECT_FALSE(item.LayoutDirty());
    EXPECT_GT(UIModule::Get().LayoutWorkDone().rects, rects);
    EXPECT_NEAR(item.transform().Position().x, world.x, 1e-4f);
    Vector2 anchored = item.AnchoredPosition();

    s.Step();
    to.SetSizeDelta({600, 400});  // the top-right corner moves 100 units right
    s.Step();
    EXPECT_EQ(item.AnchoredPosition(), anchored);
    EXPECT_NEAR(item.transform().Position().x, world.x + 1.0f, 1e-4f);
}

TEST(LayoutDirtyTest, ChangesWhileHiddenArePlacedWhenShown) {
    Board b;
    b.listA->gameObject().SetActive(false);
    b.s.Step();
    b.rowsA[0]->SetSizeDelta({100, 300});
    b.rowsA[2]->gameObject().SetActive(false);
    b.s.Rect("late", &b.listA->gameObject(), {}, {100, 50});
    UIModule::LayoutWork hidden = b.Work();
    b.s.Step();
    EXPECT_EQ(b.Work().groups, hidden.groups);  // nothing to place while the list is hidden

    b.listA->gameObject().SetActive(true);
    b.s.Step();
    EXPECT_EQ(b.Work().groups - hidden.groups, 1);
    ExpectSettled(b.s);
}
