/*
 * Loads a small table with deliberate mistakes through a schema and checks which rows survive and
 * which faults are reported. The schema ties column names to members of the row type, and the
 * loader returns each surviving row with its place in the table while adding the faults to a list
 * the caller owns. Colour texts are also parsed on their own.
 */
#include "game/data/TableLoader.h"

#include <gtest/gtest.h>

#include "engine/platform/LogCapture.h"
#include "game/data/DataTestWorld.h"

namespace tw {
namespace {

struct TestRow {
    int id = 0;
    std::string label;
    float share = 0;
    engine::Color tint;
};

const TableSchema<TestRow> kSchema{"test_table",
                                   "id",
                                   true,
                                   {
                                       {"id", &TestRow::id},
                                       {"label", &TestRow::label},
                                       {"share", &TestRow::share},
                                       {"tint", &TestRow::tint},
                                   }};

TEST(TableLoaderTest, KeepsRowsThatReadWithTheirPlaceAndNamesEachFaultOnce) {
    testing::DataTestWorld world;
    testing::DataTestWorld::UseTables(std::string(TW_FIXTURES_DIR) + "/data/loader");
    engine::testing::LogCapture log;
    engine::DataErrors faults;
    const auto rows = TableLoader::Load(kSchema, faults);

    // Row 2 repeats key 2, row 3 has a number for a text, row 4 an object for a number.
    std::vector<std::size_t> places;
    for (const auto& r : rows) places.push_back(r.row);
    // Places are numbered from 0 and are not closed up after rows 2, 3 and 4 drop out. Row 5 stays
    // although its colour is bad, since that fault leaves just the tint at its default.
    EXPECT_EQ(places, (std::vector<std::size_t>{0, 1, 5, 6}));
    EXPECT_FLOAT_EQ(rows[0].value.share, 0.5f);
    EXPECT_EQ(rows[0].value.tint, engine::Color(1.f, 0.f, 128 / 255.f, 1.f));
    EXPECT_EQ(rows[2].value.tint, engine::Color::White());  // "0x1f,0,0" is no colour
    EXPECT_EQ(rows[3].value.tint, engine::Color(10 / 255.f, 20 / 255.f, 30 / 255.f, 1.f));
    EXPECT_EQ(rows[3].value.label, "g");

    std::vector<std::string> got;
    for (const auto& f : faults.All()) got.push_back(f.path + " [" + f.key + "]");
    // A path names the column first and then the row, so /share/4 is row 4 of "share".
    EXPECT_EQ(got, (std::vector<std::string>{"/id/2 [id]", "/label/3 [label]", "/share/4 [share]",
                                             "/tint/5 [tint]"}));
    for (const auto& f : faults.All()) EXPECT_EQ(f.file, "Config/test_table.json");
    EXPECT_EQ(log.lines.size(), faults.All().size());
    // Here 7 is the row's id, not its place; the places end at 6.
    EXPECT_EQ(TableLoader::LoadKeyed(kSchema, faults).at(7).share, 7.75f);
}

// Fractions and spaces around a number pass. Hex, exponents, signs and "inf" are refused, though
// strtod would accept them.
TEST(TableLoaderTest, ColourTextsAreThreePlainNumbersUpTo255) {
    const struct {
        const char* text;
        bool reads;
    } cases[] = {
        {"0,0,0", true},      {"255,255,255", true}, {"12.5, 3 ,4", true}, {"256,0,0", false},
        {"0x1f,0,0", false},  {"1e2,0,0", false},    {"inf,0,0", false},   {"-1,0,0", false},
        {"1,2", false},       {"1,2,3,4", false},    {"1,,3", false},      {"#0x0x0x", false},
        {"1.2.3,0,0", false}, {"", false},
    };
    for (const auto& c : cases) {
        engine::Color out;
        EXPECT_EQ(ConfigTable::ParseColor(c.text, out), c.reads) << c.text;
    }
}

}  // namespace
}  // namespace tw
