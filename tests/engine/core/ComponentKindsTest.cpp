/*
 * Checks that component lookups by type agree with the C++ class hierarchy. Small classes cover a
 * base, a derived class, an unrelated one and one with a second base outside Component, and a
 * table says which types each must answer to. The same questions are put to several objects of a
 * class, as later answers may come from what was remembered about it. A last test covers lookup
 * order and destroyed components.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Not a Component, so reaching it from a Component pointer is a cross-cast. The virtual destructor
// makes the class polymorphic, as a type to be cast between needs to be.
class Clicked {
  public:
    virtual ~Clicked() = default;
};
class Shape : public Component {};
class Box : public Shape {};
class Knob : public Shape, public Clicked {};
class Note : public Component {};

struct Probe {
    const char* what;
    // The lambdas in the table capture nothing, so they convert to this plain function pointer.
    Component* (*make)(GameObject&);
    bool shape, box, knob, note, clicked;
};

class KindCases : public ::testing::TestWithParam<Probe> {};

}  // namespace

// Lookups answer as dynamic_cast does, first asked and then from the class's record, and a
// class remembered for one object answers the same for another of its kind.
TEST_P(KindCases, LookupsAnswerAsTheClassHierarchyDoes) {
    const Probe& p = GetParam();
    Runtime rt;
    for (int round = 0; round < 3; ++round) {
        GameObject& go = GameObject::Create("o" + std::to_string(round));
        Component* c = p.make(go);
        EXPECT_EQ(c->As<Shape>() != nullptr, p.shape) << p.what;
        EXPECT_EQ(c->As<Box>() != nullptr, p.box) << p.what;
        EXPECT_EQ(c->As<Knob>() != nullptr, p.knob) << p.what;
        EXPECT_EQ(c->As<Note>() != nullptr, p.note) << p.what;
        // Compares addresses, not just null: the Clicked part of a Knob lies elsewhere in the
        // object than its Component part, so the pointer must be adjusted.
        EXPECT_EQ(c->As<Clicked>(), dynamic_cast<Clicked*>(c)) << p.what;
        EXPECT_EQ(c->As<Clicked>() != nullptr, p.clicked) << p.what;
        EXPECT_EQ(static_cast<void*>(go.GetComponent<Shape>()),
                  static_cast<void*>(dynamic_cast<Shape*>(c)))
            << p.what;
        EXPECT_EQ(go.GetComponent<Clicked>(), dynamic_cast<Clicked*>(c)) << p.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KindCases,
    ::testing::Values(
        Probe{"box", [](GameObject& g) -> Component* { return &g.AddComponent<Box>(); }, true, true,
              false, false, false},
        Probe{"knob", [](GameObject& g) -> Component* { return &g.AddComponent<Knob>(); }, true,
              false, true, false, true},
        Probe{"note", [](GameObject& g) -> Component* { return &g.AddComponent<Note>(); }, false,
              false, false, true, false},
        Probe{"shape", [](GameObject& g) -> Component* { return &g.AddComponent<Shape>(); }, true,
              false, false, false, false}));

TEST(ComponentKindsTest, LookupsSkipComponentsBeingDestroyedAndFindTheFirstOfAKind) {
    Runtime rt;
    GameObject& go = GameObject::Create("go");
    Note& note = go.AddComponent<Note>();
    Box& first = go.AddComponent<Box>();
    Knob& second = go.AddComponent<Knob>();
    EXPECT_EQ(go.GetComponent<Note>(), &note);
    // Box and Knob are both shapes; the one added first wins.
    EXPECT_EQ(go.GetComponent<Shape>(), &first);
    rt.Destroy(&first);
    rt.Step(1 / 60.0);
    // With the box gone, the same question must move on to the knob rather than repeat its earlier
    // answer.
    EXPECT_EQ(go.GetComponent<Shape>(), &second);
    EXPECT_EQ(go.GetComponent<Box>(), nullptr);
}
