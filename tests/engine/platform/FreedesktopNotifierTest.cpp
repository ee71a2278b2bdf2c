/*
 * Checks how a desktop notification is handed to notify-send or, failing that, gdbus. Show runs
 * the tool found on PATH, so its tests put a fake one there and read back the arguments it
 * received. Command just builds the argument list and takes the search for tools as a function, so
 * gdbus can be checked without being run. PATH and the program's identity belong to the whole
 * process, and the helpers restore both when they end.
 */
#include "engine/platform/FreedesktopNotifier.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/AppIdentity.h"
#include "engine/platform/Files.h"
#include "engine/platform/TempDir.h"

namespace engine {
namespace {

using testing::TempDir;

// The program's name as the desktop shows it, for one test.
struct NamedProgram {
    // Initialised before the constructor's body runs, so it holds the identity from before Set.
    AppIdentity old = AppIdentity::Get();
    NamedProgram() { AppIdentity::Set({.folder = "demo", .displayName = "Demo's Game"}); }
    ~NamedProgram() { AppIdentity::Set(old); }
};

// A fake notify-send first on PATH: it writes its arguments, one a line, beside itself.
struct FakeTool {
    TempDir dir;
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";

    explicit FakeTool(int exitCode, bool install = true) {
        // Only the fake, or nothing, can be found: the real PATH is not searched.
        if (install) {
            const std::string script =
                "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                dir.File("args") + "\"\nexit " + std::to_string(exitCode) + "\n";
            Files::WriteAtomic(dir.File("notify-send"), script);
            ::chmod(dir.File("notify-send").c_str(), 0755);
        }
        ::setenv("PATH", dir.Path().c_str(), 1);
    }
    ~FakeTool() { ::setenv("PATH", oldPath.c_str(), 1); }
    std::string Args() const { return Files::ReadBytes(dir.File("args")).value_or("<none>"); }
};

TEST(FreedesktopNotifierTest, HostileTextsStayArgumentsAndNothingRunsThem) {
    NamedProgram name;
    FakeTool tool(0);
    // The leading dash would make this title an option if "--" did not come before it. A shell
    // would run the touch commands and leave the file pwned behind.
    const std::string title = "-x; touch " + tool.dir.File("pwned");
    const std::string text = "$(touch " + tool.dir.File("pwned") + ") `id` \"quoted\"\nline 2";
    std::string why;
    ASSERT_TRUE(FreedesktopNotifier::Show(title, text, "dialog-information", &why)) << why;
    EXPECT_EQ(tool.Args(), "--app-name=Demo's Game\n--icon=dialog-information\n--\n" + title +
                               "\n" + text + "\n");
    EXPECT_FALSE(Files::Exists(tool.dir.File("pwned")));
}

TEST(FreedesktopNotifierTest, AFailingOrMissingToolIsReportedNotHidden) {
    {
        FakeTool tool(1);
        std::string why;
        EXPECT_FALSE(FreedesktopNotifier::Show("t", "x", "i", &why));
        EXPECT_NE(why.find("failed"), std::string::npos) << why;
    }
    {
        FakeTool none(0, false);  // PATH holds only an empty folder
        std::string why;
        EXPECT_FALSE(FreedesktopNotifier::Show("t", "x", "i", &why));
        EXPECT_EQ(why, "neither notify-send nor gdbus on PATH");
        EXPECT_TRUE(FreedesktopNotifier::Command("t", "x", "i", [](const std::string&) {
                        return false;
                    }).empty());
    }
}

TEST(FreedesktopNotifierTest, GdbusGetsQuotedStringValues) {
    const auto only = [](const char* tool) {
        return [tool](const std::string& t) { return t == tool; };
    };
    NamedProgram name;
    const auto command =
        FreedesktopNotifier::Command("it's \\ 'on'", "a\nb", "bell", only("gdbus"));
    // Stops the test before the indexing below could read past the end of a shorter list.
    ASSERT_EQ(command.size(), 14u);
    EXPECT_EQ(command[0], "gdbus");
    EXPECT_EQ(command[6], "'Demo\\'s Game'");
    EXPECT_EQ(command[8], "'bell'");
    // Each text is wrapped in single quotes, with a backslash put before every quote and backslash
    // inside, so it's becomes 'it\'s'. A newline becomes the two characters \n.
    EXPECT_EQ(command[9], "'it\\'s \\\\ \\'on\\''");
    EXPECT_EQ(command[10], "'a\\nb'");
    EXPECT_EQ(FreedesktopNotifier::Command("t", "x", "i", only("notify-send"))[0], "notify-send");
}

}  // namespace
}  // namespace engine
