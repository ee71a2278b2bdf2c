/*
 * Checks the desktop versions of analytics, notifications, link opening, sharing and haptics by
 * what they leave behind: files in a temporary folder, captured log lines or a recorded launch
 * command. Clocks and the launcher are passed in as functions, so time moves only when a test
 * changes it and no browser starts. Notifications are reopened on the same path to show that the
 * file, not the object, carries the schedule from one start to the next.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DesktopAnalytics.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/DesktopShare.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/Files.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/TempDir.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::TempDir;

// A file that cannot be read gives an empty list, so the caller's size check fails. A line that is
// not valid JSON throws.
std::vector<nlohmann::json> JsonLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::istringstream in(Files::ReadText(path).value_or(""));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(DesktopAnalyticsTest, AppendsOneJsonLinePerCall) {
    TempDir dir;
    const std::string path = dir.File("analytics.jsonl");
    double now = 1.25;
    {
        // The lambda holds now by reference, so changing it between calls changes the time of
        // later events. The block ends this object before another one opens the same file.
        DesktopAnalytics analytics(path, [&] { return now; });
        analytics.Event("FirstOpenGame");
        now = 2.5;
        analytics.Event("level_start", "7-2");
        analytics.Event("reward", "coin", "50");
        analytics.Event("FirstFailed", {{"level", "3"}, {"score", "120"}});
    }
    // No clock is passed, so the test can only ask that the time is not negative.
    DesktopAnalytics(path).Event("Button_Main_Weapon");  // appends to what is there

    const auto lines = JsonLines(path);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0],
              nlohmann::json::parse(R"({"t":1.25,"call":"event","name":"FirstOpenGame"})"));
    EXPECT_EQ(lines[1], nlohmann::json::parse(
                            R"({"t":2.5,"call":"event","name":"level_start","label":"7-2"})"));
    EXPECT_EQ(lines[2],
              nlohmann::json::parse(
                  R"({"t":2.5,"call":"event","name":"reward","key":"coin","value":"50"})"));
    EXPECT_EQ(lines[3]["attributes"], nlohmann::json::parse(R"({"level":"3","score":"120"})"));
    EXPECT_EQ(lines[4]["name"], "Button_Main_Weapon");
    EXPECT_GE(lines[4]["t"].get<double>(), 0.0);
}

TEST(DesktopNotificationsTest, KeepsScheduleInFile) {
    TempDir dir;
    const std::string path = dir.File("notifications.json");
    std::int64_t now = 1'000'000;
    LogCapture log;
    {
        DesktopNotifications notifications(path, [&] { return now; });
        notifications.Send(12000, "Tangy Whirl", "Today's free Spin is here!", 1, 0.3f, 0.15f,
                           "bell");
        ASSERT_EQ(notifications.Pending().size(), 1u);
        // The delay is in seconds and the due time in milliseconds: 12000 s is 12,000,000 ms,
        // added to the current 1,000,000.
        EXPECT_EQ(notifications.Pending()[0].dueUtcMillis, 1'000'000 + 12'000'000);
    }
    EXPECT_EQ(log.lines.size(), 1u);
    DesktopNotifications reloaded(path, [&] { return now; });
    ASSERT_EQ(reloaded.Pending().size(), 1u);
    const auto& n = reloaded.Pending()[0];
    EXPECT_EQ(n.title, "Tangy Whirl");
    EXPECT_EQ(n.text, "Today's free Spin is here!");
    EXPECT_FLOAT_EQ(n.green, 0.3f);
    EXPECT_EQ(n.icon, "bell");
    EXPECT_DOUBLE_EQ(n.delaySeconds, 12000);

    reloaded.CancelAll();
    EXPECT_TRUE(reloaded.Pending().empty());
    EXPECT_TRUE(DesktopNotifications(path, [&] { return now; }).Pending().empty());
    // Cancelling leaves an empty JSON array in the file instead of deleting it.
    EXPECT_EQ(nlohmann::json::parse(*Files::ReadText(path)), nlohmann::json::array());
}

TEST(DesktopNotificationsTest, WhatCameDueWhileClosedIsTakenOnceAtTheNextStart) {
    TempDir dir;
    const std::string path = dir.File("notifications.json");
    std::int64_t now = 1'000'000;
    {
        DesktopNotifications n(path, [&] { return now; });
        n.Send(60, "soon", "", 1, 1, 1, "");
        n.Send(3600, "later", "", 1, 1, 1, "");
    }
    // The rows build on each other, as each start finds the file the one before left. An entry is
    // due at its exact millisecond: 60 s after 1,000,000 is 1,060,000, and one millisecond earlier
    // nothing is taken.
    const struct {
        std::int64_t at;
        std::vector<std::string> taken;
        std::size_t left;
    } starts[] = {
        {1'000'000 + 59'999, {}, 2},  // nothing due yet
        {1'000'000 + 60'000, {"soon"}, 1},
        {1'000'000 + 120'000, {}, 1},  // taken once: the next start shows nothing twice
        {1'000'000 + 9'000'000, {"later"}, 0},
        {1'000'000 + 9'000'001, {}, 0},
    };
    for (const auto& s : starts) {
        now = s.at;
        DesktopNotifications n(path, [&] { return now; });
        std::vector<std::string> taken;
        for (const auto& t : n.TakeDue()) taken.push_back(t.title);
        EXPECT_EQ(taken, s.taken) << s.at;
        // A fresh object reads the count from the file, which shows that TakeDue also saved the
        // removal.
        EXPECT_EQ(DesktopNotifications(path, [&] { return now; }).Pending().size(), s.left) << s.at;
    }
}

TEST(DesktopNotificationsTest, DamagedScheduleFilesKeepWhatReads) {
    const std::string good = R"({"title":"kept","delaySeconds":5})";
    const struct {
        std::string text;
        std::size_t kept;
    } cases[] = {
        {"[" + good + R"(,{"title":7},{"colour":"red"},{"dueUtcMillis":"soon"},)" + good + "]", 2},
        {"[" + good + ",{\"icon\":" + std::string(100000, '[') + std::string(100000, ']') + "}]",
         0},
        {"{\"title\":\"x\"}", 0},
        {"[1, null, \"x\", " + good + "]", 1},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.File("notifications.json");
        ASSERT_TRUE(Files::WriteAtomic(path, c.text));
        LogCapture log;
        DesktopNotifications notifications(path, [] { return std::int64_t{0}; });
        // The text is cut to 80 characters because one case is over 200,000 long.
        EXPECT_EQ(notifications.Pending().size(), c.kept) << c.text.substr(0, 80);
        for (const auto& n : notifications.Pending()) EXPECT_EQ(n.title, "kept");
    }
}

TEST(DesktopUrlOpenerTest, OpensOnlyWebAddressesAsOneArgument) {
    std::vector<std::vector<std::string>> launched;
    LogCapture log;
    // Stands in for starting a process: it records the arguments and reports success, so refused
    // addresses must leave no trace in launched.
    DesktopUrlOpener opener([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    // The spaces, semicolon and $( must arrive unchanged in one argument, since no shell is to
    // take them apart.
    EXPECT_TRUE(opener.Open("https://example.com/a b;$(rm -rf ~)"));
    EXPECT_TRUE(opener.Open("HTTP://example.com"));
    EXPECT_TRUE(opener.Open("market://details?id=com.example.game"));
    // The scheme alone does not decide: a market address is taken for an app's details but not for
    // a search, and an https address with a line break is refused. --help would be read as an
    // option by the launched program.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "--help",
                                "market://search?q=x", "https://a\nb", "", "mailto:a@b.c"})
        EXPECT_FALSE(opener.Open(refused)) << refused;
    // The scheme is matched without regard to case, but the address keeps its spelling. The market
    // address is rewritten to its web page, which a desktop browser can show.
    const std::vector<std::vector<std::string>> expected = {
        {"xdg-open", "https://example.com/a b;$(rm -rf ~)"},
        {"xdg-open", "HTTP://example.com"},
        {"xdg-open", "https://play.google.com/store/apps/details?id=com.example.game"},
    };
    EXPECT_EQ(launched, expected);
    // One line per call, for three opened and seven refused addresses.
    EXPECT_EQ(log.lines.size(), 10u);
}

TEST(DesktopUrlOpenerTest, ReportsLauncherFailure) {
    DesktopUrlOpener opener([](const std::vector<std::string>&) { return false; });
    LogCapture log;
    // The launcher's false must come back to the caller although the address itself is acceptable.
    EXPECT_FALSE(opener.Open("https://example.com"));
}

TEST(DesktopServicesTest, ShareAndHapticsOnlyLog) {
    TempDir dir;
    LogCapture log;
    DesktopShare().ShareFile(dir.File("shared_img.png"), "Subject", "Come and play");
    DesktopHaptics().LightImpact();
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("shared_img.png"), std::string::npos);
    EXPECT_NE(log.lines[1].find("light impact"), std::string::npos);
    // The path was only named, never written, so sharing must not create the file.
    EXPECT_FALSE(Files::Exists(dir.File("shared_img.png")));
}

}  // namespace
}  // namespace engine
