/*
 * Checks that JSON files read ahead of time give the same results as files read on demand. Start
 * is given item names and follows their includes, WaitIdle lets that work finish, and Take hands
 * over a parsed tree for an item and its file. The fixture writes a small scene with nested,
 * repeated, broken and missing includes. The last test reads that scene with and without reading
 * ahead and compares both the objects and the faults.
 */
#include "engine/assets/JsonPrefetch.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/TempDir.h"

namespace engine {
namespace {

// A scene including a panel (which includes a button) and a file that is broken, one that is
// missing and one that is included twice.
struct JsonPrefetchTest : ::testing::Test {
    Runtime rt;
    testing::TempDir dir;
    testing::LogCapture log;

    // Items contain slashes, so the part before the last one is created as a folder first. The
    // ASSERT macros return from the function, which is why it must be void.
    void Write(const std::string& item, const std::string& text) {
        const std::string file = dir.File(item + ".json");
        ASSERT_TRUE(Files::MakeDirs(file.substr(0, file.rfind('/'))));
        ASSERT_TRUE(Files::WriteAtomic(file, text));
    }
    void SetUp() override {
        Write("Scenes/S", R"({"objects": [
            {"name": "Canvas", "children": [
              {"include": "Scenes/panels/Panel", "name": "P"},
              {"include": "Scenes/panels/Broken"},
              {"include": "Scenes/panels/Missing"}]},
            {"include": "Scenes/panels/Twice"},
            {"include": "Scenes/panels/Twice", "name": "Again"}]})");
        Write("Scenes/panels/Panel",
              R"({"name": "Panel", "children": [{"include": "Prefab/Button", "pos": [1, 2]}]})");
        Write("Prefab/Button", R"({"name": "Button", "tag": "b"})");
        Write("Scenes/panels/Broken", R"({"name": "Broken", )");
        Write("Scenes/panels/Twice", R"({"name": "Twice"})");
        // Set after the files are written, so lookups through the roots find them all.
        Resources::SetRoots({dir.Path()});
    }
    void TearDown() override { Resources::SetRoots(Resources::DefaultRoots()); }

    // Gives an empty path for an item with no file, so the missing cases can still be passed to
    // Take.
    std::string FileOf(const std::string& item) {
        return Resources::ResolveFile(item, {".json"}).value_or("");
    }
};

// Names of a tree of objects, depth first, and the faults, as one text.
std::string Describe(const std::vector<std::unique_ptr<GameObject>>& roots,
                     const DataErrors& errors) {
    std::string out;
    // Held in a std::function because the lambda has to call itself through a captured reference.
    // A childless Button tagged "b" comes out as "Button(b)[]", and brackets around the children
    // keep trees of different shape from giving the same text.
    std::function<void(const GameObject&)> walk = [&](const GameObject& go) {
        out += go.name + "(" + go.tag + ")[";
        for (int i = 0; i < go.ChildCount(); ++i) walk(*go.GetChild(i));
        out += "]";
    };
    for (const auto& r : roots) walk(*r);
    for (const auto& e : errors.All()) out += "\n" + e.ToString();
    return out;
}

// Asking for the scene alone must bring in the panel and, through it, the button. The broken and
// missing files give no tree, which leaves the fault to whoever reads them later.
TEST_F(JsonPrefetchTest, CleanFilesAreReadAheadWithTheirIncludesFaultyOnesAreLeft) {
    JsonPrefetch::Start({"Scenes/S"});
    JsonPrefetch::WaitIdle();
    struct Case {
        std::string item;
        bool readAhead;
    };
    const Case cases[] = {
        {"Scenes/S", true},
        {"Scenes/panels/Panel", true},
        {"Prefab/Button", true},  // an include of an include
        {"Scenes/panels/Twice", true},
        {"Scenes/panels/Broken", false},  // its reader reports why
        {"Scenes/panels/Missing", false},
        {"Prefab/Never", false},  // not asked for
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        auto tree = JsonPrefetch::Take(c.item, FileOf(c.item));
        // Stops the test on a mismatch, so the branch below is entered just when a tree was
        // expected.
        ASSERT_EQ(tree.has_value(), c.readAhead);
        if (tree) {
            EXPECT_EQ(*tree, nlohmann::json::parse(*Files::ReadBytes(FileOf(c.item))));
        }
        // Taken once: the second reader reads the file itself.
        EXPECT_FALSE(JsonPrefetch::Take(c.item, FileOf(c.item)).has_value());
    }
}

// Take is given the right item with another file's path, and must refuse: a tree belongs to the
// file it was parsed from.
TEST_F(JsonPrefetchTest, ATreeReadFromAnotherFileIsNotGiven) {
    JsonPrefetch::Start({"Prefab/Button"});
    JsonPrefetch::WaitIdle();
    EXPECT_FALSE(JsonPrefetch::Take("Prefab/Button", dir.File("Other/Button.json")).has_value());
}

TEST_F(JsonPrefetchTest, NewRootsDropWhatWasReadAhead) {
    JsonPrefetch::Start({"Prefab/Button"});
    JsonPrefetch::WaitIdle();
    // Resolved before the roots are set again. The new roots name the same folder, so the path
    // still matches and a refusal can only come from the trees having been dropped.
    const std::string file = FileOf("Prefab/Button");
    Resources::SetRoots({dir.Path()});
    EXPECT_FALSE(JsonPrefetch::Take("Prefab/Button", file).has_value());
}

// The plain read comes first, before Start, so it cannot use anything read ahead and serves as the
// reference. Describe appends the faults, so their text and order must match too.
TEST_F(JsonPrefetchTest, ASceneReadAheadReadsAsOneReadFromDisk) {
    DataErrors plainErrors;
    const std::string plain =
        Describe(TemplateReader(plainErrors).ReadScene("Scenes/S"), plainErrors);
    // Faults are still found (the broken and the missing include).
    ASSERT_EQ(plainErrors.All().size(), 2u);

    JsonPrefetch::Start({"Scenes/S"});
    JsonPrefetch::WaitIdle();
    DataErrors aheadErrors;
    EXPECT_EQ(Describe(TemplateReader(aheadErrors).ReadScene("Scenes/S"), aheadErrors), plain);
}

}  // namespace
}  // namespace engine
