/*
 * Exercises the event bus: delivery order, changes to the listeners in the middle of a delivery,
 * nested raises, destroyed receivers, a missing bus and the trace file. A small component
 * registers itself when shown and unregisters when hidden, and its flags make it misbehave during
 * delivery. Each call it receives goes into one shared list, and the tests compare that list with
 * the expected sequence. The fixture places a bus on an object named ClientApp before any listener
 * is made.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/app/frame/EventManager.h"

using namespace tw;
using engine::GameObject;
using engine::Runtime;

namespace {
// Shared by all listeners so that calls to different receivers can be compared in one order; the
// fixture empties it before each test.
std::vector<std::string> g_calls;

class Listener : public engine::Component {
  public:
    std::string id;
    EventManager* removeOnFire = nullptr;
    void OnEnable() override {
        EventManager::StartListening(EVENT_TYPE::OnGameStart, this, &Listener::OnStart);
    }
    // Undoes just the OnEnable registration. Those a test adds itself, such as OnCoins, stay on
    // the bus when the component is hidden or destroyed.
    void OnDisable() override {
        EventManager::StopListening(EVENT_TYPE::OnGameStart, this, &Listener::OnStart);
    }
    void OnStart() {
        g_calls.push_back(id);
        if (selfRemove)
            EventManager::StopListening(EVENT_TYPE::OnGameStart, this, &Listener::OnStart);
        if (addLate) EventManager::StartListening(EVENT_TYPE::OnGameStart, this, &Listener::OnLate);
        if (nest) {
            // Cleared before raising again, otherwise the inner delivery would come back here and
            // recurse without end.
            nest = false;
            EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
        }
    }
    void OnLate() { g_calls.push_back(id + ".late"); }
    void OnCoins(const EventArg& a) { g_calls.push_back(a.AsText()); }
    bool selfRemove = false, addLate = false, nest = false;
};

struct EventManagerTest : ::testing::Test {
    Runtime rt;
    GameObject* app = nullptr;
    EventManagerTest() {
        g_calls.clear();
        // A bus left from an earlier test is forgotten first, so that the one added below becomes
        // the current one.
        EventManager::ResetInstance();
        app = &GameObject::Create("ClientApp");
        app->AddComponent<EventManager>();
    }
    ~EventManagerTest() override { EventManager::ResetInstance(); }
    // Makes a listener that is registered under its id. Listeners end up on the bus in the order
    // of the Make calls, which the expected sequences rely on.
    Listener& Make(const std::string& id) {
        auto& go = GameObject::Create(id);
        auto& l = go.AddComponent<Listener>();
        l.id = id;
        // The component was enabled before its id was set; re-show it to register cleanly.
        go.SetActive(false);
        go.SetActive(true);
        return l;
    }
};
}  // namespace

TEST_F(EventManagerTest, DeliversInRegistrationOrderOncePerShowing) {
    auto& a = Make("a");
    Make("b");
    a.gameObject().SetActive(false);
    a.gameObject().SetActive(true);  // hidden and shown again: still one registration
    EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
    // Hiding a removed its registration and showing it added a new one at the end, so b now comes
    // first and a is called once.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b", "a"}));
    EventManager::TriggerEvent(EVENT_TYPE::OnGameFinishLevel);  // nobody listens
    EXPECT_EQ(g_calls.size(), 2u);
}

TEST_F(EventManagerTest, RemovalAndAdditionDuringDeliveryTakeEffectNextTime) {
    auto& a = Make("a");
    a.selfRemove = true;
    a.addLate = true;
    Make("b");
    EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
    // Although a takes itself off while being called, b still gets its turn, and the OnLate added
    // in the same call is not heard yet. The second raise finds b first and the late one behind
    // it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b"}));
    g_calls.clear();
    EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b", "a.late"}));
}

TEST_F(EventManagerTest, NestedDeliveryCompletesBeforeTheOuterGoesOn) {
    auto& a = Make("a");
    a.nest = true;
    Make("b");
    EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
    // The outer delivery calls a, which raises again; the inner one calls a and b, and then the
    // outer one goes on to b.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "a", "b", "b"}));
}

TEST_F(EventManagerTest, SamePairTwiceRunsTwiceAndDeadReceiversAreSkipped) {
    auto& a = Make("a");
    EventManager::StartListening(EVENT_TYPE::OnCoinChanged, &a, &Listener::OnCoins);
    EventManager::StartListening(EVENT_TYPE::OnCoinChanged, &a, &Listener::OnCoins);
    EventManager::TriggerEvent(EVENT_TYPE::OnCoinChanged, std::string("unknown,-100"));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"unknown,-100", "unknown,-100"}));
    g_calls.clear();
    // The two OnCoins registrations are still on the bus after this, as OnDisable does not remove
    // them, so the bus itself has to notice that the receiver is gone.
    rt.DestroyImmediate(&a.gameObject());
    EventManager::TriggerEvent(EVENT_TYPE::OnCoinChanged, std::string("x"));
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(EventManagerTest, NoBusMeansNothingHappens) {
    rt.DestroyImmediate(app);
    EventManager::ResetInstance();
    std::vector<std::string> logs;
    auto old = engine::Log::SetSink([&](std::string_view l) { logs.emplace_back(l); });
    auto& go = GameObject::Create("x");
    // Adding the component runs OnEnable, so registering without a bus is tried here as well as
    // raising.
    go.AddComponent<Listener>();
    EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
    // The sink writes to a local vector, so the old one is put back before the test can end.
    engine::Log::SetSink(std::move(old));
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(logs.empty());
}

TEST_F(EventManagerTest, TraceWritesOneJsonLinePerRaise) {
    // The process id keeps test runs going on side by side from writing to the same file.
    std::string path = ::testing::TempDir() + "trace_test_" + std::to_string(::getpid()) + ".jsonl";
    ASSERT_TRUE(EventTrace::Open(path));
    // One step of half a second, which is why the lines below carry frame 1 and time 0.5000.
    rt.Step(0.5);
    EventManager::TriggerEvent(EVENT_TYPE::OnGameFailed, 3);
    // A component as payload is written as the name of its object, here "ClientApp"; a raise
    // without payload is written as null.
    EventManager::TriggerEvent(EVENT_TYPE::OnFruitCut, EventArg(app->GetComponent<EventManager>()));
    EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
    EventManager::TriggerEvent(EVENT_TYPE::OnCoinChanged, std::string("a\"b,2"));
    // Closed before reading, so that the lines have reached the file.
    EventTrace::Close();
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"frame":1,"t":0.5000,"event":"OnGameFailed","payload":3})",
                         R"({"frame":1,"t":0.5000,"event":"OnFruitCut","payload":"ClientApp"})",
                         R"({"frame":1,"t":0.5000,"event":"OnGameStart","payload":null})",
                         R"({"frame":1,"t":0.5000,"event":"OnCoinChanged","payload":"a\"b,2"})",
                     }));
    std::remove(path.c_str());
}
