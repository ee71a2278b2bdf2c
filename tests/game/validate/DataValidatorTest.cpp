/*
 * Runs the data validator on the shipped resources with a deliberately broken layer in front, and
 * looks at the fault lines this adds to those the shipped data already has. The suite setup
 * records that baseline once, and the tests that compare faults subtract it from their own runs.
 * Broken layers are either ready fixture folders or a temporary folder holding a shipped JSON file
 * with one spot changed. Two further tests check the printed report with its return value, and the
 * global resource roots after a run.
 */
#include "game/validate/DataValidator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "game/app/GameBootstrap.h"

namespace {

// Faults are compared by their full printed text. The set drops their order and merges identical
// lines, so a fault reported twice counts once here.
std::set<std::string> Lines(const std::vector<std::string>& roots) {
    tw::DataValidator v(roots);
    std::set<std::string> out;
    for (const auto& f : v.Run()) out.insert(f.ToString());
    return out;
}

// Each fixture root lies over the shipped data and breaks one thing; the validator must
// report exactly the faults it adds, whatever else the shipped data holds today.
class DataValidatorTest : public ::testing::Test {
  protected:
    // Registration has to come before the baseline run, so that the baseline and the later runs in
    // the tests work with the same registered components.
    static void SetUpTestSuite() {
        tw::GameBootstrap::RegisterAllComponents();
        shipped_ = engine::Resources::DefaultRoots();
        baseline_ = new std::set<std::string>(Lines(shipped_));
    }
    static void TearDownTestSuite() {
        delete baseline_;
        baseline_ = nullptr;
    }

    // The fixture root goes first in the list, since it has to lie over the shipped files. The
    // difference goes one way only: with a baseline of {A, B}, a run that gives {A, C} returns
    // {C}, and the loss of B goes unnoticed.
    static std::set<std::string> Added(const std::string& fixtureRoot) {
        std::vector<std::string> roots{fixtureRoot};
        roots.insert(roots.end(), shipped_.begin(), shipped_.end());
        std::set<std::string> added;
        for (const auto& l : Lines(roots))
            if (!baseline_->count(l)) added.insert(l);
        return added;
    }

    static std::vector<std::string> shipped_;
    static std::set<std::string>* baseline_;
};
std::vector<std::string> DataValidatorTest::shipped_;
std::set<std::string>* DataValidatorTest::baseline_ = nullptr;

// The sets must be equal, so an unexpected extra fault fails the case just as a missing one does.
// A fixture that sets off a second rule has to list that line too, as the damaged sprites do with
// their three.
TEST_F(DataValidatorTest, EachBrokenFixtureAddsExactlyItsFault) {
    const std::string dir = std::string(TW_FIXTURES_DIR) + "/validate/";
    struct Case {
        const char* fixture;
        std::set<std::string> expected;
    };
    const Case cases[] = {
        {"missing_piece",
         {"Config/level_list.json: /pieces/2 [pieces]: no template Prefab/pieces/piece_404"}},
        {"weapon_without_large_sprite",
         {"Config/weapon_list.json: /image/1 [image]: no sprite Sprite/dao_test_l"}},
        {"fruit_without_effect",
         {"Config/fruit_list.json: /effect/3 [effect]: no template Effect/splash_nothing"}},
        {"damaged_sprites",
         {"Sprite/WeaponBG1.svg: /: sprite is refused: it ends inside <stop> (cut short?)",
          "Sprite/zero_box.svg: /: sprite is refused: it has a viewBox of size 0 x 0",
          "Sprite/bad_outline.svg: /: sprite is refused: it has bad path data in <path>: 'L' with "
          "1 numbers"}},
        {"piece_never_crosses",
         {"Prefab/pieces/piece_001.json: /children/1 [pos]: fruit 'apple_1' never crosses the "
          "knife's line inside the board"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        EXPECT_EQ(Added(dir + c.fixture), c.expected);
    }
}

// Only the presence of the expected line is checked, because one damaged value may bring further
// faults with it through other rules.
TEST_F(DataValidatorTest, DamagedCellsAndFieldsAreTheLoadersFaultsAndStopNothing) {
    // One value of a shipped file replaced: the validator reports what the game's own loaders
    // report (file, JSON pointer, key), and goes on to the rules that follow from it.
    struct Case {
        const char* file;
        // Indices count from 0, so /id/3 is the fourth entry of the id column.
        const char* pointer;
        // This is JSON source text, not a plain string: 5 is a number, and a text needs its own
        // quotes, hence the raw literals such as R"("yes")".
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"Config/weapon_list.json", "/id/3", "4611686018427387904",
         "Config/weapon_list.json: /id/3 [id]: a number out of range; its rows are left out"},
        {"Config/weapon_list.json", "/score/3", R"({"a": 1})",
         "Config/weapon_list.json: /score/3 [score]: a value that is not a number; its rows are "
         "left out"},
        {"Config/sign_config.json", "/quantity/0", "[1]",
         "Config/sign_config.json: /quantity/0 [quantity]: a value that is not a number; its rows "
         "are left out"},
        {"Config/fruit_list.json", "/id/2", "-999999",
         "Config/fruit_list.json: /id/2 [id]: fruit id -999999 is no FRUIT_TYPE"},
        {"Config/fruit_list.json", "/name/2", "1e400", "Config/fruit_list.json: /: not valid JSON"},
        {"Prefab/fruits/apple.json", "/components/0/type", "5",
         "Prefab/fruits/apple.json: /components/0 [type]: a component needs a \"type\""},
        {"Prefab/fruits/apple.json", "/components/2/isTrigger", R"("yes")",
         "Prefab/fruits/apple.json: /components/2 [isTrigger]: expected true or false"},
        {"Prefab/fruits/apple.json", "/components/2/layer", "[]",
         "Prefab/fruits/apple.json: /components/2 [layer]: expected a text"},
        // A reference that leads nowhere is the reader's fault, not a log line.
        {"Animation/apple.json", "/components/0/left", R"("lefty")",
         "Animation/apple.json: /components/0/left: reference 'lefty' not found"},
    };
    auto root = std::filesystem::temp_directory_path() /
                ("tw_validate_cells_" + std::to_string(::getpid()));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + c.pointer);
        // All cases share one folder. Without emptying it, the file damaged by the previous case
        // would still lie over the shipped data and add its faults to this one.
        std::filesystem::remove_all(root);
        // Cuts the five characters of ".json", because the lookup below is given the extension
        // separately: "Config/fruit_list.json" becomes "Config/fruit_list".
        const std::string resource = std::string(c.file).substr(0, std::strlen(c.file) - 5);
        auto src = engine::Resources::ResolveFile(resource, {".json"});
        ASSERT_TRUE(src);
        std::ifstream in(*src);
        auto j = nlohmann::json::parse(in);
        std::string text;
        if (std::string(c.value) == "1e400") {
            // Not JSON at all: the number does not fit a double.
            text = j.dump();
            // The last brace closes the top-level object, so {"id":[1]} becomes {"id":[1], "x":
            // 1e400}. The text is edited by hand because the parser used for the other values
            // would throw on this number; the case's pointer only serves the trace here.
            text.insert(text.rfind('}'), ", \"x\": 1e400");
        } else {
            // Access through a pointer creates a missing object key, so the field to damage need
            // not be present in the shipped file.
            j[nlohmann::json::json_pointer(c.pointer)] = nlohmann::json::parse(c.value);
            text = j.dump();
        }
        std::filesystem::create_directories((root / c.file).parent_path());
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before the validator reads it.
        std::ofstream(root / c.file) << text;
        const auto added = Added(root.string());
        // The lambda runs only when the check fails, and lists what was added instead of the
        // expected line.
        EXPECT_TRUE(added.count(c.expected)) << [&] {
            std::string all;
            for (const auto& l : added) all += l + "\n";
            return all;
        }();
    }
    std::filesystem::remove_all(root);
}

TEST_F(DataValidatorTest, TranslationWithoutJapaneseIsReported) {
    // The whole table is needed to break one text, so the fixture is made from the shipped one.
    // Other build trees may run this test at the same time: one folder per process.
    auto root =
        std::filesystem::temp_directory_path() / ("tw_validate_lang_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Config");
    auto src = engine::Resources::ResolveFile("Config/lang", {".json"});
    ASSERT_TRUE(src);
    std::ifstream in(*src);
    auto lang = nlohmann::json::parse(in);
    // Indexing a missing key would insert a null, and erasing from that throws. This check turns a
    // renamed key into a readable failure.
    ASSERT_TRUE(lang.contains("weapon_3"));
    lang["weapon_3"].erase("jp");
    std::ofstream(root / "Config" / "lang.json") << lang.dump();
    EXPECT_EQ(Added(root.string()),
              (std::set<std::string>{"Config/lang.json: /weapon_3 [jp]: no \"jp\" text"}));
    std::filesystem::remove_all(root);
}

TEST_F(DataValidatorTest, PiecesAreJudgedWhereTheSceneCentresThem) {
    // The board moved 2.5 to the right: the small rings of the first level no longer reach
    // the knife's column.
    auto added = Added(std::string(TW_FIXTURES_DIR) + "/validate/board_moved_right");
    // The shift may push other fruits out of reach too, so just these three lines are looked for
    // and other additions are allowed.
    for (int i = 0; i < 3; ++i) {
        std::string line = "Prefab/pieces/piece_001.json: /children/" + std::to_string(i) +
                           " [pos]: fruit 'apple_" + std::to_string(i) +
                           "' never crosses the knife's line inside the board";
        EXPECT_TRUE(added.count(line)) << line;
    }
}

TEST_F(DataValidatorTest, PrintsOneLinePerFaultAndFailsOnAny) {
    std::vector<std::string> roots{std::string(TW_FIXTURES_DIR) + "/validate/missing_piece"};
    roots.insert(roots.end(), shipped_.begin(), shipped_.end());
    std::ostringstream out;
    // The shipped data may have faults of its own that are printed as well, so the text is
    // searched rather than compared whole. The newline in the searched text proves that the fault
    // ends its line.
    EXPECT_EQ(tw::RunDataValidation(out, roots), 1);
    EXPECT_NE(out.str().find("Config/level_list.json: /pieces/2 [pieces]: no template "
                             "Prefab/pieces/piece_404\n"),
              std::string::npos);
}

TEST_F(DataValidatorTest, LeavesTheResourceRootsAsTheyWere) {
    auto before = engine::Resources::Roots();
    // The validator is a temporary, already destroyed when the roots are compared, so the check
    // covers its whole lifetime and not just the run.
    tw::DataValidator({std::string(TW_FIXTURES_DIR) + "/validate/missing_piece"}).Run();
    EXPECT_EQ(engine::Resources::Roots(), before);
}

}  // namespace
