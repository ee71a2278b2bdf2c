/*
 * Runs the level update against a local file server and checks what ends up on disk, which
 * requests were made and which piece the game then loads. Ship lays out the files that come with
 * the app, PublishList and PublishLevel set the server's answers, and RunUpdate starts the
 * component and pumps frames until it is idle. The update first copies shipped files to the user
 * folder, then compares the hash of the server's list, and only fetches the list and changed
 * levels if that differs. Server address and time-out are static settings, so tests set them
 * before the component starts.
 */
#include "game/app/AbHotFix.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "game/app/HotFixWorld.h"
#include "game/app/LevelFileServer.h"

namespace tw {
namespace {

using testing::HotFixWorld;
using testing::LevelFileServer;
using Items = std::vector<std::pair<std::string, std::string>>;  // file, md5

// Builds the version list in the form both the app folder and the server use. Hashes are taken
// over this exact text, so the string that is hashed must also be the one that is served.
std::string ListText(const Items& items) {
    auto list = nlohmann::json{{"version", "1"}, {"items", nlohmann::json::array()}};
    for (const auto& [file, md5] : items) list["items"].push_back({{"file", file}, {"md5", md5}});
    return list.dump();
}

// Two bodies for the same piece, told apart by their marker, so a test can see which file the game
// really loaded.
const std::string kPieceA = HotFixWorld::PieceJson("piece_001", "from_A");
const std::string kPieceB = HotFixWorld::PieceJson("piece_001", "from_B");

class AbHotFixTest : public ::testing::Test {
  protected:
    HotFixWorld world;
    LevelFileServer server;  // after the world: stops before the folders go
    std::string version = "/" + AbUtils::AppVersion() + "/";

    AbHotFixTest() { AbHotFix::versionFileServerUrl = server.BaseUrl(); }
    // Closes the client's kept-alive connections, which the server would otherwise wait out.
    ~AbHotFixTest() override { engine::Platform::SetHttp(std::make_unique<engine::HttpClient>()); }

    // Bodies pair with files by index, so there must be at least as many. Nothing checks a body
    // against its listed hash, which lets a test ship a body that differs from the list.
    void Ship(const Items& files, const std::vector<std::string>& bodies) {
        const std::string levels = world.dir.File("app/android/levels/");
        engine::Files::MakeDirs(levels);
        for (std::size_t i = 0; i < files.size(); ++i)
            engine::Files::WriteAtomic(levels + files[i].first, bodies[i]);
        engine::Files::WriteAtomic(world.dir.File("app/android_version.txt"), ListText(files));
    }
    void PublishList(const std::string& list, const std::string& hash) {
        server.Set(version + "android_version.txt", {200, list});
        // The hash is served with a line break at its end, which the client has to cope with when
        // comparing.
        server.Set(version + "hash_android_version.txt", {200, hash + "\n"});
    }
    void PublishList(const Items& items) {
        const std::string list = ListText(items);
        PublishList(list, AbUtils::HashOfBytes(list));
    }
    void PublishLevel(const std::string& file, LevelFileServer::Route route) {
        server.Set(version + "android/levels/" + file, std::move(route));
    }

    // Starts the update as the start scene does and runs frames until it has nothing left.
    void RunUpdate() {
        auto& go = engine::GameObject::Create("ClientApp");
        go.AddComponent<AbHotFix>().checkOnStart = true;
        // Step runs the component's routines and Tick moves the HTTP client along, so both are
        // needed in each frame. The sleep gives the server real time to answer, and 3000 frames of
        // at least 2 ms allow six seconds or more.
        for (int frame = 0; frame < 3000; ++frame) {
            world.rt.Step(1.0 / 60);
            engine::Platform::Tick(1.0 / 60);
            // The first two frames never end the loop, as the update may not have started yet.
            // After that both counts must be zero: a routine may be between requests, or a request
            // may still be open.
            if (frame > 1 && world.rt.RoutineCount() == 0 &&
                engine::Platform::Http().PendingCount() == 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(world.rt.RoutineCount(), 0) << "the update never finished";
        // The object is removed and one more frame run, so a second RunUpdate begins with a new
        // component.
        world.rt.Destroy(&go);
        world.rt.Step(1.0 / 60);
    }
    std::vector<std::string> LevelRequests() const {
        std::vector<std::string> out;
        for (const auto& path : server.Requests())
            if (path.find("/android/levels/") != std::string::npos) out.push_back(path);
        return out;
    }
    // Every file below a folder, relative to it.
    static std::set<std::string> AllFiles(const std::string& root) {
        // Directories are left out, so only files that were written show up in a comparison.
        std::set<std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root))
            if (!e.is_directory()) out.insert(std::filesystem::relative(e.path(), root).string());
        return out;
    }
};

TEST_F(AbHotFixTest, FirstRunCopiesTheShippedFilesOnceAndAnUnchangedListFetchesNothing) {
    const Items shipped{{"piece_001.levelpak", AbUtils::HashOfBytes(kPieceA)}};
    Ship(shipped, {kPieceA});
    PublishList(shipped);

    RunUpdate();
    EXPECT_EQ(world.store->GetInt(AbHotFix::kCopiedKey), 1);
    EXPECT_EQ(world.ReadLevel("piece_001.levelpak"), kPieceA);
    EXPECT_EQ(HotFixWorld::PieceMarker("piece_001"), "from_A");
    EXPECT_TRUE(LevelRequests().empty());

    // A second start copies nothing again and asks the server for the list hash only.
    Ship(shipped, {kPieceB});
    // The app folder now holds the B body, so a repeated copy would show up as B in the user
    // folder.
    RunUpdate();
    EXPECT_EQ(world.ReadLevel("piece_001.levelpak"), kPieceA);
    // One hash request per start: the hash equals that of the local list, so the list itself is
    // not fetched.
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{version + "hash_android_version.txt",
                                                           version + "hash_android_version.txt"}));
}

TEST_F(AbHotFixTest, ChangedAndNewFilesAreDownloadedVerifiedAndUsedByTheNextPiece) {
    Ship({{"piece_001.levelpak", AbUtils::HashOfBytes(kPieceA)}}, {kPieceA});
    const std::string newPiece = HotFixWorld::PieceJson("piece_002", "from_server");
    // piece_001 has a new hash and piece_002 is not in the shipped list, so both must be fetched,
    // which makes the two level requests counted at the end.
    PublishList({{"piece_001.levelpak", AbUtils::HashOfBytes(kPieceB)},
                 {"piece_002.levelpak", AbUtils::HashOfBytes(newPiece)}});
    PublishLevel("piece_001.levelpak", {200, kPieceB});
    PublishLevel("piece_002.levelpak", {200, newPiece});
    EXPECT_EQ(HotFixWorld::PieceMarker("piece_001"), "apple_0");  // built-in until copied

    RunUpdate();
    EXPECT_EQ(world.ReadLevel("piece_001.levelpak"), kPieceB);
    EXPECT_EQ(world.ReadLevel("piece_002.levelpak"), newPiece);
    // This piece was already loaded before the update, so the check also shows that the earlier
    // load does not hide the new file.
    EXPECT_EQ(HotFixWorld::PieceMarker("piece_001"), "from_B");
    EXPECT_EQ(HotFixWorld::PieceMarker("piece_002"), "from_server");
    EXPECT_EQ(LevelRequests().size(), 2u);
}

TEST_F(AbHotFixTest, NoServerMeansNoUpdate) {
    AbHotFix::versionFileServerUrl.clear();
    Ship({{"piece_001.levelpak", AbUtils::HashOfBytes(kPieceA)}}, {kPieceA});
    RunUpdate();
    EXPECT_TRUE(server.Requests().empty());
    // With no server address even the first copy is skipped, so the user folder has no level.
    EXPECT_FALSE(engine::Files::Exists(world.LevelPath("piece_001.levelpak")));
}

TEST_F(AbHotFixTest, AListWithoutItemsStillCompletesTheFirstCopy) {
    Ship({}, {});
    PublishList(Items{});
    RunUpdate();
    // The copied mark is set although there was no file to copy.
    EXPECT_EQ(world.store->GetInt(AbHotFix::kCopiedKey), 1);
    EXPECT_EQ(server.Requests().size(), 1u);  // the server was asked
}

TEST_F(AbHotFixTest, HostileServerWritesNothingUnverifiedAndNothingOutsideTheLevelFolder) {
    const std::string hashB = AbUtils::HashOfBytes(kPieceB);
    // One byte over the limit, and listed below with its true hash, so size is the only ground for
    // refusing it.
    const std::string huge(AbUtils::kMaxLevelFileBytes + 1, ' ');
    const std::string hugeHash = AbUtils::HashOfBytes(huge);
    // Lies outside the world's own folders, where AllFiles would not see it, and so gets its own
    // check at the end of each case.
    const std::string absolute = std::filesystem::temp_directory_path() / "tw-abs.levelpak";
    struct Case {
        std::string what;
        Items items;
        std::vector<std::pair<std::string, LevelFileServer::Route>> routes;
        std::string listHash;  // "" the true hash of the list
        std::string listBody;  // "" the list of items
    };
    // In most cases the list matches its published hash, so the client accepts it and the check on
    // the single file has to decide. The last three spoil the list instead. The very last one is
    // published with the true hash of its body, so it gets past the hash and must fail on being
    // read as a list.
    const std::vector<Case> cases = {
        {"traversal and odd names",
         {{"../escape.levelpak", hashB},
          {"../../escape.levelpak", hashB},
          {absolute, hashB},
          {"sub/inner.levelpak", hashB},
          {"ctrl\n.levelpak", hashB},
          {"..", hashB}},
         {{"..%2Fescape.levelpak", {200, kPieceB}}, {"escape.levelpak", {200, kPieceB}}}},
        {"wrong hash", {{"piece_001.levelpak", hashB}}, {{"piece_001.levelpak", {200, "{}"}}}},
        {"truncated body",
         {{"piece_001.levelpak", hashB}},
         {{"piece_001.levelpak", {200, kPieceB.substr(0, 20), kPieceB.size()}}}},
        {"404", {{"piece_001.levelpak", hashB}}, {}},
        {"error status with the right body",
         {{"piece_001.levelpak", hashB}},
         {{"piece_001.levelpak", {500, kPieceB}}}},
        {"oversized, length declared",
         {{"piece_001.levelpak", hugeHash}},
         {{"piece_001.levelpak", {200, huge}}}},
        {"oversized, chunked",
         {{"piece_001.levelpak", hugeHash}},
         {{"piece_001.levelpak", {200, huge, 0, 0, true}}}},
        {"stall past the time-out",
         {{"piece_001.levelpak", hashB}},
         {{"piece_001.levelpak", {200, kPieceB, 0, 3000}}}},
        {"list that does not match its hash",
         {{"piece_001.levelpak", hashB}},
         {{"piece_001.levelpak", {200, kPieceB}}},
         "123abc"},
        {"list hash that is not a hash",
         {{"piece_001.levelpak", hashB}},
         {{"piece_001.levelpak", {200, kPieceB}}},
         "<html>oops</html>"},
        {"list that is not a list", {}, {}, "", "<html>not json</html>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new store has no copied mark, so the first copy runs again in each case and puts the A
        // piece in place.
        HotFixWorld fresh;  // its own folders and store for each case
        AbHotFix::versionFileServerUrl = server.BaseUrl();
        // Half a second lets the stalled transfer time out well within the loop below, which lasts
        // at least six seconds if nothing ends it sooner.
        AbUtils::requestTimeoutSeconds = 0.5;
        const Items shipped{{"piece_001.levelpak", AbUtils::HashOfBytes(kPieceA)}};
        // Written out here because Ship and RunUpdate work on the fixture's world and not on this
        // one.
        const std::string levels = fresh.dir.File("app/android/levels/");
        engine::Files::MakeDirs(levels);
        engine::Files::WriteAtomic(levels + "piece_001.levelpak", kPieceA);
        engine::Files::WriteAtomic(fresh.dir.File("app/android_version.txt"), ListText(shipped));
        const std::string list = c.listBody.empty() ? ListText(c.items) : c.listBody;
        PublishList(list, c.listHash.empty() ? AbUtils::HashOfBytes(list) : c.listHash);
        for (const auto& [file, route] : c.routes) PublishLevel(file, route);

        auto& go = engine::GameObject::Create("ClientApp");
        go.AddComponent<AbHotFix>().checkOnStart = true;
        int framesWhileWaiting = 0;
        for (int frame = 0; frame < 3000; ++frame) {
            fresh.rt.Step(1.0 / 60);
            engine::Platform::Tick(1.0 / 60);
            if (engine::Platform::Http().PendingCount() > 0) ++framesWhileWaiting;
            if (frame > 1 && fresh.rt.RoutineCount() == 0 &&
                engine::Platform::Http().PendingCount() == 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(fresh.rt.RoutineCount(), 0) << "the update never finished";
        EXPECT_GT(framesWhileWaiting, 0);  // frames ran while transfers were open

        // Whatever the server sent, the piece copied from the app must still be there and be the
        // one that loads.
        EXPECT_EQ(fresh.ReadLevel("piece_001.levelpak"), kPieceA);
        EXPECT_EQ(HotFixWorld::PieceMarker("piece_001"), "from_A");
        // The exact set of files: the two shipped ones and their two copies. A leftover partial
        // download fails this as surely as a misplaced file. From user/levels,
        // "../escape.levelpak" would land in user and "../../escape.levelpak" in the root, both of
        // which are covered by the listing.
        const std::set<std::string> expected = {
            "app/android/levels/piece_001.levelpak", "app/android_version.txt",
            "user/android_version.txt", "user/levels/piece_001.levelpak"};
        EXPECT_EQ(AllFiles(fresh.dir.Path()), expected);
        EXPECT_FALSE(std::filesystem::exists(absolute));
        // The server is shared by the cases and keeps its request log, so each pass looks at the
        // earlier paths too.
        for (const auto& path : LevelRequests())
            EXPECT_EQ(path.find(".."), std::string::npos) << path;
    }
}

TEST_F(AbHotFixTest, AStalledServerNeverHoldsUpTheFrames) {
    Ship({{"piece_001.levelpak", AbUtils::HashOfBytes(kPieceA)}}, {kPieceA});
    // Long enough that sixty frames without any sleep are over well before the time-out.
    AbUtils::requestTimeoutSeconds = 2;
    server.Set(version + "hash_android_version.txt", {200, "1", 0, 8000});
    auto& go = engine::GameObject::Create("ClientApp");
    go.AddComponent<AbHotFix>().checkOnStart = true;
    // Sixty frames pass with the request still open: a frame that waited for the server would
    // have waited out the whole time-out.
    for (int frame = 0; frame < 60; ++frame) {
        world.rt.Step(1.0 / 60);
        engine::Platform::Tick(1.0 / 60);
    }
    // Only the request for the list hash is open, since nothing else is asked for until it is
    // answered.
    EXPECT_EQ(engine::Platform::Http().PendingCount(), 1);
    // Waits up to 1000 × 5 ms, about five seconds, against a time-out of two. Only Tick is called,
    // so the request must time out without any game frame running.
    for (int i = 0; i < 1000 && engine::Platform::Http().PendingCount() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine::Platform::Tick(1.0 / 60);
    }
    EXPECT_EQ(engine::Platform::Http().PendingCount(), 0);  // timed out on its own
    // One frame for the component to take in the failed request. The shipped piece was copied
    // regardless of the server's silence.
    world.rt.Step(1.0 / 60);
    EXPECT_EQ(world.ReadLevel("piece_001.levelpak"), kPieceA);
}

}  // namespace
}  // namespace tw
