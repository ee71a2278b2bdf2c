/*
 * Checks which analytics calls the statistics service makes for game events and direct calls.
 * Events reach it in two ways: over the EventManager, partly raised by SaveManager changes, and
 * through methods called on the service itself. A recording sink keeps the calls in order, so
 * tests compare names, labels, values and attributes by position. First-time events also depend on
 * flags kept in the save data, which is why some tests read the store through a new SaveManager.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/RecordingAnalytics.h"
#include "game/app/Global.h"
#include "game/app/frame/EventManager.h"
#include "game/data/SaveManager.h"
#include "game/services/SocialAndStats.h"
#include "tests/game/GameWorld.h"

namespace tw {
namespace {

using Call = engine::RecordingAnalytics::Call;
using Form = engine::RecordingAnalytics::Form;

// A game world with the statistics service on and the tables off. The sink refers to the analytics
// object of the base class, which is built before the members. The stats pointer does not own the
// service; Global does, so it is valid only until Global lets go of the service.
struct StatsWorld : tw::testing::GameWorld {
    SocialAndStats* stats = nullptr;
    engine::RecordingAnalytics& sink = analytics;

    StatsWorld()
        : GameWorld({.roots = engine::Resources::DefaultRoots(), .stats = true, .tables = false}) {
        stats = Global::Singleton().socialAndStats.get();
        // Drops whatever was recorded while the world was set up, so index 0 is the first call a
        // test causes.
        sink.Clear();
    }
    const std::vector<Call>& calls() const { return sink.Calls(); }
};

TEST(SocialAndStatsTest, CoinChangesAreRewardsOrPurchases) {
    StatsWorld w;
    // The sign of the amount decides: 50 is sent as a reward with key and value, -250 as a
    // purchase whose label keeps the minus.
    w.save().ChangeCoin(50, "juice");
    w.save().ChangeCoin(-250, "draw");
    ASSERT_EQ(w.calls().size(), 2u);
    EXPECT_EQ(w.calls()[0].form, Form::KeyValue);
    EXPECT_EQ(w.calls()[0].name, "reward");
    EXPECT_EQ(w.calls()[0].key, "coin");
    EXPECT_EQ(w.calls()[0].value, "50");
    EXPECT_EQ(w.calls()[1].form, Form::Label);
    EXPECT_EQ(w.calls()[1].name, "purchase");
    EXPECT_EQ(w.calls()[1].label, "-250");
    // A change of nothing counts as spent.
    EventManager::TriggerEvent(EVENT_TYPE::OnCoinChanged, "x,0");
    EXPECT_EQ(w.calls().back().name, "purchase");
}

TEST(SocialAndStatsTest, PiecesAreLabelledByLevelAndNumber) {
    StatsWorld w;
    w.save().playerData.level.SetValue(12);
    EventManager::TriggerEvent(EVENT_TYPE::OnStatsStartPiece, 3);
    EventManager::TriggerEvent(EVENT_TYPE::OnStatsFinishPiece, 3);
    // Two events give three calls, because finishing a piece also sends an event that carries
    // level and piece in its name.
    ASSERT_EQ(w.calls().size(), 3u);
    EXPECT_EQ(w.calls()[0].name, "level_start");
    EXPECT_EQ(w.calls()[0].label, "12-3");
    EXPECT_EQ(w.calls()[1].name, "level_complete");
    EXPECT_EQ(w.calls()[1].label, "12-3");
    EXPECT_EQ(w.calls()[2].name, "Finish12-3");
    EXPECT_EQ(w.calls()[2].form, Form::Name);
}

TEST(SocialAndStatsTest, AFailedLevelReportsTheFailAndTheMiss) {
    StatsWorld w;
    w.save().playerData.level.SetValue(7);
    EventManager::TriggerEvent(EVENT_TYPE::OnGameFailed, 2);
    // One failure gives two calls with the same level and piece, 7-2: first as a label, then as an
    // attribute.
    ASSERT_EQ(w.calls().size(), 2u);
    EXPECT_EQ(w.calls()[0].name, "level_fail");
    EXPECT_EQ(w.calls()[0].label, "7-2");
    EXPECT_EQ(w.calls()[1].name, "KnifeMiss");
    EXPECT_EQ(w.calls()[1].attributes,
              (engine::Analytics::Attributes{{"level", "7-2"}, {"knifies", "0"}}));
}

TEST(SocialAndStatsTest, FirstTimeEventsAreSentOnceAndTheFlagIsSaved) {
    StatsWorld w;
    w.save().playerData.level.SetValue(4);
    w.stats->OnFirstDefeated();
    w.stats->OnFirstDefeated();
    EXPECT_EQ(w.sink.Count("FirstFailed"), 1);
    EXPECT_EQ(w.calls()[0].attributes,
              (engine::Analytics::Attributes{{"level", "4"}, {"knifies", "0"}, {"score", "0"}}));
    // Read through a new SaveManager, so the flag must already be in the store and not just in
    // memory.
    EXPECT_EQ(SaveManager(&w.store).playerData.firstFail, 1);

    using Fn = void (SocialAndStats::*)();
    struct Case {
        Fn call;
        const char* event;
    };
    for (const Case& c : {Case{&SocialAndStats::OnEnterMainMenu, "FirstEnterMenu"},
                          Case{&SocialAndStats::OnEnterGame, "FirstEnterGame"},
                          Case{&SocialAndStats::OnFirstKnife, "FirstFlyKnife"},
                          Case{&SocialAndStats::OnFirstKnifeMiss, "FirstKnifeMiss"},
                          Case{&SocialAndStats::OnEnterContinuedScene, "FirstEnterContinue"},
                          Case{&SocialAndStats::OnFirstPlayGame, "FirstPlayGame"}}) {
        (w.stats->*c.call)();
        (w.stats->*c.call)();
        EXPECT_EQ(w.sink.Count(c.event), 1) << c.event;
    }
    EXPECT_EQ(w.sink.Count("CompleteLoading"), 1);  // with the first play only
}

TEST(SocialAndStatsTest, FlagsSurviveARestart) {
    StatsWorld w;
    w.stats->OnFirstDefeated();
    // Stands in for a restart: the new SaveManager has only what the store holds, while the
    // service object stays the same and must find the flag there.
    Global::Singleton().saveManager = std::make_unique<SaveManager>(&w.store);
    // Without this the event sent before the restart would still be counted.
    w.sink.Clear();
    w.stats->OnFirstDefeated();
    EXPECT_EQ(w.sink.Count("FirstFailed"), 0);
}

TEST(SocialAndStatsTest, ButtonsAndBusEventsByName) {
    StatsWorld w;
    w.stats->OnButtonClick("Main_Weapon");
    SocialAndStats::Attributes a{{"rank", "2"}};
    w.stats->OnCustomEvent("Challenge_Rank", &a);
    w.stats->OnCustomEvent("RequestReward");
    EventManager::TriggerEvent(EVENT_TYPE::OnAchievementUnlock, 9);
    EventManager::TriggerEvent(EVENT_TYPE::OnChangeWeapon, 5);
    EventManager::TriggerEvent(EVENT_TYPE::OnFirstOpen);
    EventManager::TriggerEvent(EVENT_TYPE::OpenSignIn);
    // The first sign-in sends two names and the second only one, so the eight actions above give
    // nine calls.
    EventManager::TriggerEvent(EVENT_TYPE::OpenSignIn);
    std::vector<std::string> names;
    // Joins name and label with a colon, so one list checks the order and both texts.
    for (const auto& c : w.calls())
        names.push_back(c.name + (c.label.empty() ? "" : ":" + c.label));
    EXPECT_EQ(names,
              (std::vector<std::string>{"Button_Main_Weapon", "Challenge_Rank", "RequestReward",
                                        "AchievementUnlock:9", "WeaponChange:5", "FirstOpenGame",
                                        "OpenSignIn", "FirstOpenSignIn", "OpenSignIn"}));
    EXPECT_EQ(w.calls()[1].attributes, a);
}

TEST(SocialAndStatsTest, ASwitchedOffServiceSendsNothing) {
    StatsWorld w;
    w.stats->analytics.isEnable = false;
    // One change comes over the event bus and one call is made directly; the switch has to stop
    // both.
    w.save().ChangeCoin(5, "x");
    w.stats->OnButtonClick("Main_Gift");
    EXPECT_TRUE(w.calls().empty());
}

TEST(SocialAndStatsTest, StopsListeningWhenGone) {
    StatsWorld w;
    // Destroys the service, after which the stats pointer must not be used. The coin change below
    // still raises its event, so a handler left registered would run on a destroyed object.
    Global::Singleton().socialAndStats.reset();
    w.save().ChangeCoin(5, "x");
    EXPECT_TRUE(w.calls().empty());
}

}  // namespace
}  // namespace tw
