/*
 * Checks how the list of asset roots is found from the program's folder, its name and an optional
 * list from the environment. A table describes small file trees; each is built in its own
 * temporary folder, handed to FindRoots, and the result compared in order. The remaining tests
 * cover the splitting of a list of roots and the running program's own name and folder.
 */
#include "engine/assets/AssetLocator.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Files.h"
#include "engine/platform/TempDir.h"

namespace engine {
namespace {

using testing::TempDir;

// Creates the parent folders first, since opening the stream does not. The file is closed when the
// statement ends.
void Touch(const std::string& file, const std::string& text = "") {
    Files::MakeDirs(Files::Parent(file));
    std::ofstream(file) << text;
}

// Each case lays out a tree, names the program's folder in it and the roots it must find.
struct LayoutCase {
    const char* name;
    std::vector<std::string> files;  // "path" or "path=content"
    std::string exeDir;
    std::string env;  // TW_ASSETS ("" unset)
    // Compared as a whole, so order counts: a folder comes before the archives found in it.
    std::vector<std::string> want;
};

TEST(AssetLocatorTest, FindsRootsFromTheProgramsPlace) {
    // Files called "keep" only make a folder exist. The notes.txt file must not become a root, the
    // "# generated" line in a roots file is skipped, and an entry of the environment list that
    // does not exist, "@/gone", is dropped.
    const std::vector<LayoutCase> cases = {
        {"installed tree with its archives in name order",
         {"usr/bin/game", "usr/share/game/Config/a.json", "usr/share/game/sprites.zip",
          "usr/share/game/a.zip", "usr/share/game/notes.txt"},
         "usr/bin",
         "",
         {"usr/share/game", "usr/share/game/a.zip", "usr/share/game/sprites.zip"}},
        {"build tree: the roots file beside the program",
         {"build/asset-roots.txt=@/src/assets\n# generated\n@/build/gen\n"},
         "build",
         "",
         {"@/src/assets", "@/build/gen"}},
        {"build tree: a test program two folders down",
         {"build/asset-roots.txt=@/src/assets\n", "build/tests/x/keep"},
         "build/tests/x",
         "",
         {"@/src/assets"}},
        {"an installed tree wins over a build tree around it",
         {"b/asset-roots.txt=@/src/assets\n", "b/p/share/game/Config/a.json", "b/p/bin/keep"},
         "b/p/bin",
         "",
         {"b/p/share/game"}},
        {"$TW_ASSETS wins and its folders bring their archives",
         {"usr/share/game/Config/a.json", "mine/x.zip", "other/Config/b.json"},
         "usr/bin",
         "@/mine:@/other:@/gone",
         {"@/mine", "@/mine/x.zip", "@/other"}},
        {"nothing found", {"opt/bin/keep"}, "opt/bin", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // Expected paths land in the temp folder with or without the "@/" prefix: "@/mine" and
        // "mine" give the same path.
        auto at = [&](std::string p) {
            if (p.rfind("@/", 0) == 0) return dir.File(p.substr(2));
            return dir.File(p);
        };
        for (const auto& f : c.files) {
            // Splits at the first "="; an entry without one is a whole path and makes an empty
            // file.
            auto eq = f.find('=');
            std::string text = eq == std::string::npos ? "" : f.substr(eq + 1);
            // "@/" in a roots file stands for the temp folder.
            for (size_t p; (p = text.find("@/")) != std::string::npos;)
                text.replace(p, 2, dir.Path() + "/");
            Touch(dir.File(f.substr(0, eq)), text);
        }
        std::string env = c.env;
        // Each round replaces one "@/", so the loop ends as long as the temp folder's own path
        // does not contain that pair.
        for (size_t p; (p = env.find("@/")) != std::string::npos;)
            env.replace(p, 2, dir.Path() + "/");
        // An empty env in the table is passed as null, which stands for an unset variable.
        auto got = AssetLocator::FindRoots(dir.File(c.exeDir), "game",
                                           env.empty() ? nullptr : env.c_str());
        std::vector<std::string> want;
        for (const auto& w : c.want) want.push_back(at(w));
        EXPECT_EQ(got, want);
    }
}

// The existing folder and archive become roots, in list order. The text file exists but is
// neither, so it is reported with the path that is absent, while the empty item between the two
// colons is passed over without a report.
TEST(AssetLocatorTest, ListNamesWhatIsMissing) {
    TempDir dir;
    Touch(dir.File("data/Config/a.json"));
    Touch(dir.File("pack.zip"));
    Touch(dir.File("plain.txt"));
    std::vector<std::string> missing;
    auto roots = AssetLocator::RootsOfList(dir.File("data") + ":" + dir.File("pack.zip") + ":" +
                                               dir.File("plain.txt") + "::" + dir.File("none"),
                                           &missing);
    EXPECT_EQ(roots, (std::vector<std::string>{dir.File("data"), dir.File("pack.zip")}));
    EXPECT_EQ(missing, (std::vector<std::string>{dir.File("plain.txt"), dir.File("none")}));
}

// Holds only while the test program is built under the name engine_tests.
TEST(AssetLocatorTest, KnowsTheRunningProgram) {
    EXPECT_EQ(AssetLocator::ExecutableName(), "engine_tests");
    EXPECT_TRUE(Files::Exists(AssetLocator::ExecutableDir() + "/engine_tests"));
}

}  // namespace
}  // namespace engine
