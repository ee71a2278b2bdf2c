/*
 * Exercises the balance simulator's data types without playing a game: hand-built outcomes are
 * averaged into table rows, and tables, job and result lines, flags and records are read from
 * text. Attempt builds one outcome for the averaging, CSV and line tests, while CurveOf builds a
 * table straight from clear rates for the curve rules. Round trips are checked by writing, reading
 * and writing again, then comparing the two texts. Where a reader reports an error, the test looks
 * for the line, flag or key it has to name.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/render/AppOptions.h"
#include "game/balance/BalanceOutcome.h"
#include "game/balance/BalanceRecord.h"
#include "game/balance/BalanceSettings.h"
#include "game/balance/BalanceTable.h"

using namespace tw;

namespace {

// Derives the dependent fields so that an outcome agrees with itself: an attempt is finished when
// it was cleared or used fewer than 5 continues, misses equal continues, and the 3 diamonds come
// only with a finish. Passing cleared=false with 5 continues therefore gives an unfinished
// attempt.
BalanceOutcome Attempt(int level, float skill, bool cleared, int continues, int throws, int waves,
                       int coins, bool bonus = false) {
    BalanceOutcome o;
    o.job = {level, skill, 1, 0, 99};
    o.bonus = bonus;
    o.finished = cleared || continues < 5;
    o.cleared = cleared;
    o.continues = continues;
    o.misses = continues;
    o.throws = throws;
    o.waves = waves;
    o.seconds = 10;
    o.coins = coins;
    o.diamonds = o.finished ? 3 : 0;
    return o;
}

TEST(BalanceTableTest, AveragesAttemptsPerLevelAndSkill) {
    const auto t = BalanceTable::FromOutcomes({
        Attempt(1, 0.7f, true, 0, 6, 3, 6),
        Attempt(1, 0.7f, false, 2, 9, 3, 4),
        Attempt(1, 0.7f, false, 5, 4, 1, 0),
        Attempt(1, 0.9f, true, 0, 3, 3, 6),
    });
    ASSERT_EQ(t.rows.size(), 2u);
    const auto& r = t.rows[0];
    EXPECT_EQ(r.level, 1);
    EXPECT_FLOAT_EQ(r.skill, 0.7f);
    EXPECT_EQ(r.runs, 3);
    EXPECT_NEAR(r.clearRate, 1.0 / 3, 1e-9);
    // The cleared attempt and the one with 2 continues count as finished; the one with 5 continues
    // does not.
    EXPECT_NEAR(r.finishRate, 2.0 / 3, 1e-9);
    // A ratio of totals, (6+9+4) throws over (3+3+1) waves, about 2.71. Averaging the three
    // attempts' own ratios 2, 3 and 4 would give 3 instead.
    EXPECT_NEAR(r.throwsPerWave, 19.0 / 7, 1e-9);
    EXPECT_NEAR(r.continues, 7.0 / 3, 1e-9);
    EXPECT_NEAR(r.coins, 10.0 / 3, 1e-9);
    // The unfinished attempt adds no diamonds but still counts in the divisor: (3+3+0)/3.
    EXPECT_NEAR(r.diamonds, 2, 1e-9);
    EXPECT_NEAR(r.seconds, 10, 1e-9);
    EXPECT_FLOAT_EQ(t.rows[1].skill, 0.9f);
}

TEST(BalanceTableTest, CsvReadsBackAndNamesTheLineThatDoesNot) {
    const auto t = BalanceTable::FromOutcomes(
        {Attempt(1, 0.5f, true, 0, 2, 1, 0), Attempt(2, 0.5f, false, 1, 5, 2, 2, true)});
    std::stringstream csv;
    t.WriteCsv(csv);
    std::string error;
    auto back = BalanceTable::ReadCsv(csv, error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->rows.size(), 2u);
    EXPECT_TRUE(back->rows[1].bonus);
    EXPECT_DOUBLE_EQ(back->rows[1].continues, 1);
    std::stringstream again;
    back->WriteCsv(again);
    // str() returns the whole buffer even though ReadCsv has already consumed the stream.
    EXPECT_EQ(again.str(), csv.str());

    struct Case {
        std::string text;
        std::string error;
    };
    for (const Case& c :
         {Case{"level,skill\n", "line 1"},
          Case{std::string(BalanceTable::Header()) + "\n1,0,0.5,1,4,x\n", "line 2"}}) {
        std::stringstream in(c.text);
        EXPECT_FALSE(BalanceTable::ReadCsv(in, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// Numbers the levels from 1 in the order given and puts each row at weapon 1 and skill 0.7, the
// pair the curve test asks for.
BalanceTable CurveOf(const std::vector<std::pair<double, bool>>& rates) {
    BalanceTable t;
    int level = 0;
    for (auto [rate, bonus] : rates) {
        BalanceTable::Row r;
        r.level = ++level;
        r.skill = 0.7f;
        r.weapon = 1;
        r.clearRate = rate;
        r.bonus = bonus;
        t.rows.push_back(r);
    }
    return t;
}

TEST(BalanceTableTest, CurveRulesFindWallsAndHardFirstLevels) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, bool>> rates;
        std::vector<std::string> faults;  // texts each fault begins with
    };
    const std::vector<Case> cases = {
        {"smooth", {{1, false}, {0.95, false}, {0.9, false}, {0.8, false}, {0.75, false}}, {}},
        {"a drop of exactly ten points",
         {{1, false}, {1, false}, {1, false}, {0.9, false}, {0.8, false}},
         {}},
        {"a wall", {{1, false}, {0.98, false}, {0.75, false}, {0.7, false}}, {"level 3"}},
        {"a hard bonus level is aside, its neighbours are compared",
         {{1, false}, {0.97, false}, {0.5, true}, {0.95, false}},
         {}},
        {"a first level below 95 %", {{0.9, false}, {0.9, false}}, {"level 1", "level 2"}},
        {"easier again is no wall", {{1, false}, {0.95, false}, {1, false}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first 2 levels have to reach 0.95, and a level may lie at most 0.10 below the one
        // before it, bonus levels left out. So 0.98 to 0.75 is a fault of level 3, while 0.75 to
        // 0.7 is none.
        const auto faults = CurveOf(c.rates).CurveFaults(1, 0.7f, 2, 0.95, 0.10);
        ASSERT_EQ(faults.size(), c.faults.size());
        // rfind with position 0 can match only at the start of the text, which makes this a prefix
        // test.
        for (size_t i = 0; i < faults.size(); ++i)
            EXPECT_EQ(faults[i].rfind(c.faults[i], 0), 0u) << faults[i];
    }
    // No row has weapon 4. An empty curve has to report one fault, or a table that was never
    // measured would pass as smooth.
    EXPECT_EQ(CurveOf({{1, false}}).CurveFaults(4, 0.7f, 2, 0.95, 0.1).size(), 1u);
}

TEST(BalanceTableTest, JobAndResultLinesReadBackAndRefuseGarbage) {
    BalanceOutcome o = Attempt(12, 0.9f, false, 3, 17, 2, 5, true);
    // The largest unsigned 64-bit value: a reader going through a signed integer or a double would
    // not give it back exactly.
    o.job.seed = 18446744073709551615ull;
    auto back = BalanceOutcome::FromLine(o.ToLine());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToLine(), o.ToLine());
    EXPECT_EQ(back->job.seed, o.job.seed);
    // In order: nothing, a field too few, a field too many, a level of 0 and a skill above 1.
    for (const char* bad : {"", "1 0.5 1 0", "1 0.5 1 0 7 extra", "0 0.5 1 0 7", "1 1.5 1 0 7"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(BalanceJob::FromLine(bad));
    }
    // A job line lacks the result fields, so it must not read as an outcome.
    EXPECT_FALSE(BalanceOutcome::FromLine(o.job.ToLine()));
    EXPECT_NE(BalanceJob::SeedFor(1, 2, 0, 1, 0), BalanceJob::SeedFor(1, 2, 1, 1, 0));
    EXPECT_NE(BalanceJob::SeedFor(1, 2, 0, 1, 0), BalanceJob::SeedFor(2, 2, 0, 1, 0));
}

TEST(BalanceTableTest, SettingsReadTheFlagsAndNameTheBadOnes) {
    struct Case {
        std::vector<std::string> args;
        std::string fault;  // "" when it reads
    };
    const std::vector<Case> cases = {
        {{"--balance"}, ""},
        {{"--balance", "--balance-runs", "50", "--balance-skills", "0.9,0.5", "--balance-levels",
          "3-7", "--balance-weapons", "1,4"},
         ""},
        {{"--balance", "--balance-runs", "0"}, "--balance-runs"},
        {{"--balance", "--balance-runs", "ten"}, "--balance-runs"},
        {{"--balance", "--balance-skills", "0.5,1.5"}, "--balance-skills"},
        {{"--balance", "--balance-skills", "0,0.5"}, "--balance-skills"},
        {{"--balance", "--balance-levels", "9-3"}, "--balance-levels"},
        {{"--balance", "--balance-levels", "a-b"}, "--balance-levels"},
        {{"--balance", "--balance-weapons", "1,x"}, "--balance-weapons"},
        {{"--balance", "--balance-out", ""}, "--balance-out"},
        {{"--balance", "--balance-workers", "0"}, "--balance-workers"},
    };
    for (const Case& c : cases) {
        // The vector holds pointers into the strings of c.args, which outlive the parse. The first
        // entry is the program name, as in a real command line.
        std::vector<const char*> argv{"tangy-whirl"};
        for (const auto& a : c.args) argv.push_back(a.c_str());
        SCOPED_TRACE(c.args.back());
        // A value the flag's reader refuses is a fault of the command line; what reads is
        // read again into the settings.
        std::vector<std::string> faults;
        auto opt = engine::AppOptions::Parse(static_cast<int>(argv.size()), argv.data(),
                                             BalanceSettings::Table(), faults);
        BalanceSettings s;
        // Settings are read only when parsing found nothing wrong, so the single fault expected
        // below may come from either step.
        if (faults.empty()) BalanceSettings::Read(opt, s, faults);
        EXPECT_EQ(faults.empty(), c.fault.empty());
        if (!c.fault.empty()) {
            ASSERT_EQ(faults.size(), 1u);
            EXPECT_EQ(faults[0].rfind(c.fault, 0), 0u) << faults[0];
        }
    }
    std::vector<const char*> argv{
        "tangy-whirl",      "--balance", "--balance-skills", "0.9,0.5,0.7",
        "--balance-levels", "4",         "--seed",           "77"};
    std::vector<std::string> faults;
    auto opt = engine::AppOptions::Parse(static_cast<int>(argv.size()), argv.data(),
                                         BalanceSettings::Table(), faults);
    ASSERT_TRUE(faults.empty());
    BalanceSettings s;
    ASSERT_TRUE(BalanceSettings::Read(opt, s, faults));
    // The skills were given as 0.9,0.5,0.7 and come back in ascending order, which puts 0.7 in the
    // middle.
    EXPECT_EQ(s.skills, (std::vector<float>{0.5f, 0.7f, 0.9f}));
    EXPECT_FLOAT_EQ(s.MiddleSkill(), 0.7f);
    // A single number instead of a range sets both ends to that level.
    EXPECT_EQ(s.firstLevel, 4);
    EXPECT_EQ(s.lastLevel, 4);
    EXPECT_EQ(s.seed, 77u);
}

TEST(BalanceTableTest, RecordReadsBackAndNeedsEveryLine) {
    BalanceRecord r;
    r.settings.runs = 200;
    r.settings.firstLevel = 1;
    r.settings.lastLevel = 52;
    r.settings.weapons = {1, 4, 17};
    r.fingerprint = "0123456789abcdef";
    std::stringstream text;
    r.Write(text);
    std::string error;
    auto back = BalanceRecord::Read(text, error);
    ASSERT_TRUE(back) << error;
    std::stringstream again;
    back->Write(again);
    EXPECT_EQ(again.str(), text.str());
    // Both lines are well formed, so the failure comes from the keys that are absent, and the
    // error has to name skills among them.
    std::stringstream partial("runs 3\nseed 1\n");
    EXPECT_FALSE(BalanceRecord::Read(partial, error));
    EXPECT_NE(error.find("skills"), std::string::npos);
}

}  // namespace
