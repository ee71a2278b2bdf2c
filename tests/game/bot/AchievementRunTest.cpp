/*
 * Plays a whole headless game through the real application and then compares two independent
 * accounts of it: the event trace written during play and the save data left in the folder. The
 * run has to end before anything is read, since the save is opened again through a store of its
 * own. Event totals are matched with achievement counts first, then each collected tier is
 * followed through the trace to its payment.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/FileKeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/render/Application.h"
#include "game/app/GameBootstrap.h"
#include "game/app/Global.h"
#include "game/app/frame/EventManager.h"
#include "game/data/SaveManager.h"

namespace tw::testing {
namespace {

struct TraceLine {
    long frame;
    std::string event;
    nlohmann::json payload;
};

// Expects one JSON object per line, and a malformed line throws out of the parser. A file that
// cannot be opened gives an empty list, which the test catches by requiring at least one won
// level.
std::vector<TraceLine> ReadTrace(const std::string& path) {
    std::vector<TraceLine> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        lines.push_back({j["frame"].get<long>(), j["event"].get<std::string>(), j["payload"]});
    }
    return lines;
}

// The real game for five minutes of play by the bots, from an empty data folder.
class AutoplayRun : public ::testing::Test {
  protected:
    // The name can come up again in a later run, so SetUp removes what an earlier one left; old
    // save data would add to the counts.
    std::string dir = (std::filesystem::temp_directory_path() /
                       ("tw-achievement-run-" +
                        std::to_string(::testing::UnitTest::GetInstance()->random_seed())))
                          .string();
    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override {
        Global::Reset();
        EventManager::ResetInstance();
        engine::Platform::ResetToDefaults();
        std::filesystem::remove_all(dir);
    }
    int Run(int seconds, int seed) {
        // Named strings, because argv keeps only their c_str() pointers and the application uses
        // them until Run returns.
        const std::string secs = std::to_string(seconds), s = std::to_string(seed),
                          trace = dir + "/trace.jsonl";
        std::vector<const char*> argv = {"tangy-whirl", "--headless", "--autoplay", "--seconds",
                                         secs.c_str(),  "--seed",     s.c_str(),    "--data-dir",
                                         dir.c_str(),   "--trace",    trace.c_str()};
        engine::Application app(static_cast<int>(argv.size()), argv.data(),
                                GameBootstrap::Options());
        return app.Run(GameBootstrap::Run);
    }
};

TEST_F(AutoplayRun, FiveMinutesOfPlayLeaveCountsThatAgreeWithTheTraceAndPaidTiers) {
    ASSERT_EQ(Run(300, 3), 0);
    const auto trace = ReadTrace(dir + "/trace.jsonl");
    std::map<std::string, int> seen;
    for (const auto& l : trace) ++seen[l.event];
    ASSERT_GT(seen["OnGameFinishLevel"], 0) << "the bot wins levels";

    engine::FileKeyValueStore store(dir);
    SaveManager save(&store);
    // Every tier of a run carries the run's count.
    EXPECT_EQ(save.GetAchievementCount(42), seen["OnFruitCut"]);
    EXPECT_EQ(save.GetAchievementCount(52), seen["OnFruitCut"]);
    EXPECT_EQ(save.GetAchievementCount(29), seen["OnGameFinishLevel"]);
    EXPECT_EQ(save.GetAchievementCount(53), seen["OnJuiceGet"]);
    // This count runs one ahead of its events, so an empty save ends at 1 when no weapon is
    // unlocked.
    EXPECT_EQ(save.GetAchievementCount(15), 1 + seen["OnUnlockWeapon"]);

    // Tiers collected besides the default title, each paid in the frame it was collected.
    std::set<int> collected;
    for (size_t i = 0; i < trace.size(); ++i) {
        // Tier 28 is the default title. It is skipped here and added back as the + 1 in the final
        // count.
        if (trace[i].event != "OnAchievementUnlock" || trace[i].payload == 28) continue;
        const int id = trace[i].payload.get<int>();
        EXPECT_FALSE(collected.count(id)) << "tier " << id << " collected twice";
        collected.insert(id);
        bool paid = false;
        // Looks only at later lines of the same frame, so a payment that came earlier or a frame
        // late does not count.
        for (size_t k = i + 1; k < trace.size() && trace[k].frame == trace[i].frame; ++k)
            paid = paid || trace[k].event == "OnDiamondChanged";
        EXPECT_TRUE(paid) << "tier " << id;
        // A true result here goes with a tier that has been collected, whatever the method's name
        // suggests.
        EXPECT_TRUE(save.IsAchievementLocked(id)) << "tier " << id;
    }
    EXPECT_FALSE(collected.empty());
    EXPECT_EQ(save.CountAchievementLock(), static_cast<int>(collected.size()) + 1);
}

}  // namespace
}  // namespace tw::testing
