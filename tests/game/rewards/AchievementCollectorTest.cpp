/*
 * Checks which achievement counts go up when game events are raised, using the shipped achievement
 * list and a fresh in-memory record. The fixture builds a bare fruit or knife, sends it through
 * the event bus, and the collector writes the result into the player's id-to-count map. The
 * parameterised test compares that whole map before and after, so a count on a wrong id fails as
 * surely as one that is left out. The plain tests cover the starting counts, a restart on the same
 * store, and runs with a missing id.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "game/app/frame/EventManager.h"
#include "game/play/Fruit.h"
#include "game/play/Knife.h"
#include "game/rewards/AchievementCollector.h"
#include "tests/game/GameWorld.h"

namespace tw::testing {
namespace {

using E = EVENT_TYPE;

// The shipped tables, a fresh record and the collector, as the game builds them.
class CollectorWorld : public GameWorld {
  public:
    CollectorWorld()
        : GameWorld({.roots = engine::Resources::DefaultRoots(), .achievements = true}) {}

    // No board is loaded: the fruit exists just to carry its type to the listeners of the event.
    void Cut(FRUIT_TYPE type) {
        auto& go = engine::GameObject::Create("fruit");
        Fruit& f = go.AddComponent<Fruit>();
        f.type = type;
        EventManager::TriggerEvent(E::OnFruitCut, f);
    }
    // The combo is set by hand and stands for the number of fruits the knife cut on its flight.
    void KnifeEnds(int combo) {
        auto& go = engine::GameObject::Create("knife");
        Knife& k = go.AddComponent<Knife>();
        k.combo = combo;
        EventManager::TriggerEvent(E::OnKnifeEnd, k);
    }
    int Count(int id) { return save().GetAchievementCount(id); }
};

// Ids of the shipped list: first and last tier of each run.
constexpr int kApple = 1, kKivi = 2, kRasberry = 14;
// The ids of a run are consecutive, and one event raises all of them together. Each tier thus
// holds the full count, and the tiers differ in the target they ask for.
constexpr int kWeaponFirst = 15, kWeaponLast = 19;
constexpr int kFiveFirst = 20, kFiveLast = 27;
constexpr int kDefault = 28;
constexpr int kLevelFirst = 29, kLevelLast = 41;
constexpr int kCutFirst = 42, kCutLast = 52;
constexpr int kJuiceFirst = 53, kJuiceLast = 60;

// One row of the table: the events to raise and the counts they must add. An id left out of the
// map is expected not to change.
struct CountCase {
    const char* name;
    std::function<void(CollectorWorld&)> events;
    // Expected counts above a new player's (weapon run 1, every other 0) by id.
    std::map<int, int> added;
};

class CollectorCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CollectorCountTest, EachKindOfEventCountsItsRunAndNothingElse) {
    CollectorWorld w;
    std::map<int, int> before;
    // Copied first because a new player's counts are not all 0: the weapon run starts at 1, so the
    // test has to compare differences.
    for (auto& [id, count] : w.player().achievements) before[id] = count;
    GetParam().events(w);
    // Walks the whole record and not just the expected ids, which is what catches an event that
    // also counts toward another run.
    for (auto& [id, count] : w.player().achievements) {
        auto it = GetParam().added.find(id);
        const int added = it == GetParam().added.end() ? 0 : it->second;
        EXPECT_EQ(count - before[id], added) << GetParam().name << ": id " << id;
    }
}

// Builds an expectation: n for each id from first to last, added on top of the single ids in more.
// Run(42, 52, 3, {{2, 2}, {14, 1}}) gives 3 for ids 42 to 52, 2 for id 2 and 1 for id 14. The map
// is taken by value, so the caller's copy stays as it was.
std::map<int, int> Run(int first, int last, int n, std::map<int, int> more = {}) {
    for (int id = first; id <= last; ++id) more[id] += n;
    return more;
}

// The generated names use the index because a googletest name may not hold the spaces of the
// sentences below; the sentence itself is printed when a check fails.
INSTANTIATE_TEST_SUITE_P(
    Events, CollectorCountTest,
    ::testing::Values(CountCase{"an apple cut counts the apple and every fruit-sum tier",
                                [](CollectorWorld& w) { w.Cut(FRUIT_TYPE::APPLE); },
                                Run(kCutFirst, kCutLast, 1, {{kApple, 1}})},
                      CountCase{"two kiwis and a raspberry",
                                [](CollectorWorld& w) {
                                    w.Cut(FRUIT_TYPE::KIVI);
                                    w.Cut(FRUIT_TYPE::KIVI);
                                    w.Cut(FRUIT_TYPE::RASBERRY);
                                },
                                Run(kCutFirst, kCutLast, 3, {{kKivi, 2}, {kRasberry, 1}})},
                      CountCase{"a boss and a coin fruit count only toward the fruit sum",
                                [](CollectorWorld& w) {
                                    // Neither type has a run of its own in the expectation, so
                                    // just the fruit-sum tiers rise, by one per cut.
                                    w.Cut(FRUIT_TYPE::BOSS_GRAPE);
                                    w.Cut(FRUIT_TYPE::COIN);
                                },
                                Run(kCutFirst, kCutLast, 2)},
                      CountCase{"a knife that cut four fruits does not count",
                                [](CollectorWorld& w) { w.KnifeEnds(4); },
                                {}},
                      CountCase{"knives that cut five and nine fruits count twice",
                                [](CollectorWorld& w) {
                                    // Five is the lowest combo that counts, as the case above with
                                    // four shows. A knife adds one whatever its combo, so 5 and 9
                                    // together give 2 and not 14.
                                    w.KnifeEnds(5);
                                    w.KnifeEnds(9);
                                },
                                Run(kFiveFirst, kFiveLast, 2)},
                      CountCase{"three juices count the juice run up to the list's last tier",
                                [](CollectorWorld& w) {
                                    // The event's number is not an amount: 1, 2 and 3 add one
                                    // each, which makes 3 and not 6.
                                    for (int j : {1, 2, 3})
                                        EventManager::TriggerEvent(E::OnJuiceGet, j);
                                },
                                Run(kJuiceFirst, kJuiceLast, 3)},
                      CountCase{
                          "a cleared level",
                          [](CollectorWorld&) { EventManager::TriggerEvent(E::OnGameFinishLevel); },
                          Run(kLevelFirst, kLevelLast, 1)},
                      CountCase{"an unlocked weapon by event and by the lottery's direct call",
                                [](CollectorWorld& w) {
                                    // Both ways in must add one each. The 7 and the 8 are not
                                    // added to the count.
                                    EventManager::TriggerEvent(E::OnUnlockWeapon, 7);
                                    Global::Singleton().achievementCollector->OnWeaponCount(8);
                                },
                                Run(kWeaponFirst, kWeaponLast, 2)},
                      CountCase{"events the collector does not hear",
                                [](CollectorWorld&) {
                                    EventManager::TriggerEvent(E::OnGameFailed, 1);
                                    EventManager::TriggerEvent(E::OnGameStart);
                                },
                                {}}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

TEST(AchievementCollectorTest, ANewPlayerHasEveryIdWithTheOwnedWeaponCounted) {
    CollectorWorld w;
    const auto& counts = w.player().achievements;
    // Equal sizes, together with at() below finding each configured id, prove that the record
    // holds exactly the ids of the list.
    ASSERT_EQ(counts.size(), w.config().achievementConfigs.size());
    for (const AchievementConfig& a : w.config().achievementConfigs)
        EXPECT_EQ(counts.at(a.id), a.type == 2 ? 1 : 0) << "id " << a.id;
    EXPECT_EQ(w.Count(kDefault), 0);
}

TEST(AchievementCollectorTest, CountsAreKeptInTheRecordAndAReturningPlayerIsNotRefilled) {
    CollectorWorld w;
    auto& g = Global::Singleton();
    for (int i = 0; i < 3; ++i) EventManager::TriggerEvent(E::OnGameFinishLevel);
    // Writes the record to the store; the new manager below reads its counts from there.
    g.saveManager->SaveData();
    // A restart on the same store: a new record manager and collector over the saved text.
    g.achievementCollector.reset();
    // A collector is constructed over a record manager, so the old one is dropped above before
    // this assignment destroys the old manager.
    g.saveManager = std::make_unique<SaveManager>(&w.store);
    g.achievementCollector =
        std::make_unique<AchievementCollector>(w.config().achievementConfigs, *g.saveManager);
    EXPECT_EQ(w.Count(kLevelFirst), 3);
    EXPECT_EQ(w.Count(kWeaponFirst), 1);  // not counted a second time
    EventManager::TriggerEvent(E::OnGameFinishLevel);
    // Three saved levels and one new one make 4, read at the far end of the run to show that the
    // new collector raises the later tiers too.
    EXPECT_EQ(w.Count(kLevelLast), 4);
}

TEST(AchievementCollectorTest, CountsKeepRisingPastTheTargetAndMissingIdsAreIgnored) {
    CollectorWorld w;
    auto& collector = *Global::Singleton().achievementCollector;
    // Starting at the run's last id, each call has a single tier to raise.
    for (int i = 0; i < 5; ++i) collector.CountRun(kLevelLast);
    EXPECT_EQ(w.Count(kLevelLast), 5);
    EXPECT_EQ(w.Count(kLevelLast - 1), 0);  // a run counts from its start forward only
    w.player().achievements.erase(kJuiceLast);
    EventManager::TriggerEvent(E::OnJuiceGet, 1);
    // Looked up with count(), since operator[] on the map would insert the very id that must stay
    // absent. The tier before it still gets its one count.
    EXPECT_EQ(w.player().achievements.count(kJuiceLast), 0u);
    EXPECT_EQ(w.Count(kJuiceLast - 1), 1);
}

}  // namespace
}  // namespace tw::testing
