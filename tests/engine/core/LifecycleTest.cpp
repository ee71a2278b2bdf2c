/*
 * Pins down when component hooks run, how objects are found, re-parented and destroyed, how
 * coroutines wait, and what a scene change keeps. Probe components append their id and hook name
 * to a log reached through a file-level pointer, so tests can compare the exact order of calls.
 * The fixture owns the log and the runtime; tests build objects with GameObject::Create and then
 * call rt.Step, which is when Start, Update, waiting routines and deferred work get their turn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
// Set by the fixture for the length of one test. Probe writes through it without a null check, so
// no Probe hook may run while it is null.
std::vector<std::string>* g_log = nullptr;

class Probe : public Component {
  public:
    explicit Probe(std::string id) : id_(std::move(id)) {}
    void Awake() override { g_log->push_back(id_ + ".Awake"); }
    void OnEnable() override { g_log->push_back(id_ + ".OnEnable"); }
    void OnDisable() override { g_log->push_back(id_ + ".OnDisable"); }
    void Start() override { g_log->push_back(id_ + ".Start"); }
    void Update() override { g_log->push_back(id_ + ".Update"); }
    void OnDestroy() override { g_log->push_back(id_ + ".OnDestroy"); }

  private:
    std::string id_;
};

// Overrides no hook, which makes it the counterpart to Probe in the check of the hook mask.
class Plain : public Component {};

struct LifecycleTest : ::testing::Test {
    std::vector<std::string> log;
    Runtime rt;
    LifecycleTest() { g_log = &log; }
    // The runtime tears down (running hooks) before the log it writes to goes away.
    ~LifecycleTest() override {
        rt.Quit();
        g_log = nullptr;
    }
};
}  // namespace

TEST_F(LifecycleTest, HooksRunInOrderAndStartPrecedesFirstUpdate) {
    auto& go = GameObject::Create("a");
    go.AddComponent<Probe>("p");
    EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    // Start waits for the first step and comes just before the first Update; the second step adds
    // only another Update.
    rt.Step(1 / 60.0);
    rt.Step(1 / 60.0);
    EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update",
                                             "p.Update"}));
}

TEST_F(LifecycleTest, InactivePanelIsCreatedWhenFirstShown) {
    auto& root = GameObject::Create("root");
    auto& panel = GameObject::Create("panel", &root);
    panel.SetActive(false);
    panel.AddComponent<Probe>("p");
    // Nothing runs while the panel is inactive, not even Awake. The first activation brings Awake
    // and OnEnable, a later one only OnEnable.
    EXPECT_TRUE(log.empty());
    panel.SetActive(true);
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_EQ(log,
              (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnEnable"}));
}

TEST_F(LifecycleTest, ParentDeactivationHidesSubtreeAndStopsUpdates) {
    auto& root = GameObject::Create("root");
    auto& child = GameObject::Create("child", &root);
    child.AddComponent<Probe>("c");
    rt.Step(0.1);
    log.clear();
    root.SetActive(false);
    // The child's own flag stays on when a parent goes off; only its state in the hierarchy
    // changes. That is enough to stop Update, since the step below adds nothing after OnDisable.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    rt.Step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotShown) {
    auto& go = GameObject::Create("a");
    go.SetActive(false);
    auto& p = go.AddComponent<Probe>("p");
    // Disabled before its object becomes active, so activation runs Awake but holds OnEnable back
    // until the component itself is enabled.
    p.SetEnabled(false);
    go.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"p.Awake"}));
    p.SetEnabled(true);
    EXPECT_EQ(log.back(), "p.OnEnable");
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesDie) {
    auto& go = GameObject::Create("a");
    auto& child = GameObject::Create("b", &go);
    auto& p = child.AddComponent<Probe>("p");
    Ref<GameObject> hGo(go);
    Ref<Component> hP(p);
    // Destroy takes effect in the next step, not here, so the handles are still alive right after
    // it. The step then takes the child and its component along with the parent.
    rt.Destroy(&go);
    EXPECT_TRUE(hGo.Alive());
    rt.Step(0.1);
    EXPECT_FALSE(hGo.Alive());
    EXPECT_FALSE(hP.Alive());
    EXPECT_EQ(hP.Get(), nullptr);
    EXPECT_EQ(log.back(), "p.OnDestroy");
    EXPECT_EQ(rt.Find("a"), nullptr);
}

TEST_F(LifecycleTest, FindByPathAndReparentKeepsWorldPose) {
    auto& canvas = GameObject::Create("Canvas");
    auto& base = GameObject::Create("BasePanel", &canvas);
    auto& panel = GameObject::Create("Panel", &base);
    base.transform.SetLocalPosition({1, 2, 0});
    base.transform.SetLocalScale({2, 2, 1});
    EXPECT_EQ(rt.Find("Canvas/BasePanel/Panel"), &panel);
    EXPECT_EQ(canvas.Find("BasePanel/Panel"), &panel);
    EXPECT_EQ(rt.Find("Canvas/Nope"), nullptr);

    auto& item = GameObject::Create("item");
    item.transform.SetPosition({3, 4, 0});
    // With true the world position is kept and the local one worked out anew through BasePanel's
    // offset (1, 2) and scale 2, which Panel inherits.
    item.SetParent(&panel, true);
    EXPECT_NEAR(item.transform.Position().x, 3, 1e-5);
    EXPECT_NEAR(item.transform.LocalPosition().x, 1, 1e-5);  // (3-1)/2
    // With false the local position is kept instead, so the object may jump in the world. The
    // canvas already holds BasePanel at index 0, which puts the newcomer at 1.
    item.SetParent(&canvas, false);
    EXPECT_NEAR(item.transform.LocalPosition().x, 1, 1e-5);
    EXPECT_EQ(item.GetSiblingIndex(), 1);
    item.SetAsFirstSibling();
    EXPECT_EQ(canvas.GetChild(0), &item);
}

TEST_F(LifecycleTest, MirrorRotationFlipsY) {
    auto& go = GameObject::Create("m");
    auto& c = GameObject::Create("c", &go);
    c.transform.SetLocalPosition({0, 1, 0});
    // Half a turn about x sends the child's (0, 1, 0) to (0, -1, 0). The quarter turn about z
    // further down sends it to (-1, 0, 0), so positive z angles turn counterclockwise.
    go.transform.SetLocalEulerAngles({180, 0, 0});
    EXPECT_NEAR(c.transform.Position().y, -1, 1e-5);
    go.transform.SetLocalEulerAngles({0, 0, 90});
    EXPECT_NEAR(c.transform.Position().x, -1, 1e-5);
    EXPECT_NEAR(go.transform.LocalEulerAngles().z, 90, 1e-3);
}

TEST_F(LifecycleTest, SubclassLookupAndComponentsWithoutHooksStayOffUpdateList) {
    auto& go = GameObject::Create("a");
    go.AddComponent<Plain>();
    go.AddComponent<Probe>("p");
    EXPECT_NE(go.GetComponent<Component>(), nullptr);
    EXPECT_NE(go.GetComponent<Probe>(), nullptr);
    // The mask is worked out from the type alone, without an instance. Probe overrides six hooks,
    // yet its mask holds kUpdate only; Awake, Start and the others leave no mark in it.
    EXPECT_EQ(Component::HooksOf<Plain>(), 0);
    EXPECT_EQ(Component::HooksOf<Probe>(), Component::kUpdate);
}

namespace {
class Waiter : public Component {
  public:
    std::vector<std::string> steps;
    // Notes a step after each wait, so the last entry tells how far the coroutine has come.
    Routine Run() {
        steps.push_back("begin");
        co_await WaitSeconds{0.25f};
        steps.push_back("after 0.25");
        co_await NextFrame{};
        steps.push_back("next frame");
        co_await EndOfFrame{};
        steps.push_back("end of frame");
    }
};
}  // namespace

TEST_F(LifecycleTest, RoutinesWaitAndStopWithTheirObject) {
    auto& go = GameObject::Create("a");
    auto& w = go.AddComponent<Waiter>();
    // By the time StartRoutine returns, the body has run up to its first co_await; no step is
    // needed for that.
    w.StartRoutine(w.Run());
    EXPECT_EQ(w.steps, (std::vector<std::string>{"begin"}));
    for (int i = 0; i < 14; ++i) rt.Step(1 / 60.0);  // 0.2333 s
    EXPECT_EQ(w.steps.size(), 1u);
    rt.Step(1 / 60.0);  // 0.25
    EXPECT_EQ(w.steps.back(), "after 0.25");
    // A single step covers both remaining waits: the routine resumes from NextFrame and gets past
    // EndOfFrame before Step returns.
    rt.Step(1 / 60.0);
    EXPECT_EQ(w.steps.back(), "end of frame");

    // The first routine has run to its end and no longer counts, so the count of 1 below is this
    // one's.
    auto& w2 = go.AddComponent<Waiter>();
    w2.StartRoutine(w2.Run());
    EXPECT_EQ(rt.RoutineCount(), 1);
    // Deactivating the object ends the routine: thirty steps make 0.5 s, well past its 0.25 s
    // wait, yet it never resumes and the count falls to 0.
    go.SetActive(false);
    for (int i = 0; i < 30; ++i) rt.Step(1 / 60.0);
    EXPECT_EQ(w2.steps.size(), 1u);
    EXPECT_EQ(rt.RoutineCount(), 0);
}

TEST_F(LifecycleTest, ScenesReplaceRootsButKeepSurvivors) {
    int loads = 0;
    // Each load creates one root named after the scene, so looking up the roots tells which
    // scene's objects are there.
    rt.SetSceneLoader([&](const std::string& name) {
        ++loads;
        GameObject::Create(name + "Root");
        return true;
    });
    rt.LoadSceneNow("Splash");
    auto& keeper = GameObject::Create("keeper");
    rt.DontDestroyOnLoad(keeper);
    // LoadScene only asks for the change, and Splash stays active until the next step;
    // LoadSceneNow above needed no step.
    rt.LoadScene("Game");
    EXPECT_EQ(rt.ActiveSceneName(), "Splash");
    rt.Step(0.1);
    EXPECT_EQ(rt.ActiveSceneName(), "Game");
    EXPECT_EQ(rt.Find("SplashRoot"), nullptr);
    EXPECT_NE(rt.Find("GameRoot"), nullptr);
    EXPECT_NE(rt.Find("keeper"), nullptr);
    EXPECT_EQ(loads, 2);
}
