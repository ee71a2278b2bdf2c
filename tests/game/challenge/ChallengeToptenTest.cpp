/*
 * Follows the challenge ranking from a single row's text to a closed period that pays its prize. A
 * world with a settable clock and an in-memory store stands under the manager tests: they set the
 * local time, call Look and inspect the players in memory, the stored table or both. Look does the
 * work in this flow, making a table, growing the rivals for the hours gone by or closing the
 * period, so the clock has to be moved before it. Row format, period ends, number ranges and prize
 * tiers are also tested on their own.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "game/challenge/ChallengeConfig.h"
#include "game/challenge/ChallengeToptenPlayer.h"
#include "game/challenge/ChallengeToptenSave.h"
#include "game/challenge/ChallengeUIResult.h"
#include "game/data/SaveManager.h"
#include "tests/game/challenge/ChallengeWorld.h"

using namespace tw;
using tw::testing::ChallengeWorld;

namespace {

// 2024-03-27 is a Wednesday; the clocks go forward on Sunday 2024-03-31.
const engine::CivilTime kWednesday{2024, 3, 27, 10, 0, 0};

TEST(ChallengeToptenPlayerTest, RowStringsAreStoredAndReadExactly) {
    ChallengeToptenPlayer p;
    p.name = "Kestrel";
    p.weapons = {1, 5, 23};
    p.score.SetValue(120);
    p.b = 0.75f;
    // The fields are name, weapons joined by commas, score, b, and more as 0 or 1. The me flag is
    // not part of the text, so a row that is read back has it false.
    EXPECT_EQ(p.ToRowString(), "Kestrel|1,5,23|120|0.75|0");
    auto back = ChallengeToptenPlayer::FromRowString("Kestrel|1,5,23|120|0.75|1");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "Kestrel");
    EXPECT_EQ(back->weapons, (std::vector<int>{1, 5, 23}));
    EXPECT_EQ(back->score.GetValue(), 120);
    EXPECT_FLOAT_EQ(back->b, 0.75f);
    EXPECT_TRUE(back->more);
    EXPECT_FALSE(back->me);
    // Any drawn spread survives the round trip.
    p.b = 0.6180339f;
    EXPECT_FLOAT_EQ(ChallengeToptenPlayer::FromRowString(p.ToRowString())->b, p.b);
}

// The rows fail for an empty text, missing fields, a weapon, score or b that is not wholly a
// number, and a field too many.
TEST(ChallengeToptenPlayerTest, MalformedRowsAreRefused) {
    for (const char* row : {"", "Kestrel", "Kestrel|1,5|120|0.75", "Kestrel|1,x|120|0.75|0",
                            "Kestrel|1,5|12a|0.75|0", "Kestrel|1,5|120|b|0", "A|1|2|0.5|0|extra"})
        EXPECT_FALSE(ChallengeToptenPlayer::FromRowString(row)) << row;
}

// The '|' is dropped because it separates the fields of a stored row, and a name holding one would
// shift the rest. Outer spaces, control characters and invalid UTF-8 bytes go too, while valid
// multi-byte characters stay whole. The last case is cut to 16 characters.
TEST(ChallengeToptenPlayerTest, NamesKeepPrintableCharactersAndAreCut) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Kestrel", "Kestrel"},
        {"  Mango Tango  ", "Mango Tango"},
        {"bad\nname\t\x7f", "badname"},
        {"pipe|name", "pipename"},
        {"\xff\xfeok", "ok"},
        {"\xc2\x85x", "x"},  // a C1 control
        {"\xe6\x9e\x9c\xe6\xb1\x81", "\xe6\x9e\x9c\xe6\xb1\x81"},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChallengeToptenPlayer::SanitizeName(c.in), c.out) << c.in;
}

TEST(ChallengeToptenPlayerTest, RivalsGainWeaponsAsTheirScoreOutgrowsTheHand) {
    ChallengeWorld w;
    // Set up before any rival grows, because the weapon gained below has to come from rareWeapons.
    ChallengeConfig::InitWeapons(*Global::Singleton().configManager);
    engine::Random random(3);
    ChallengeToptenPlayer two;
    two.weapons = {1, 5};
    two.b = 0.5f;
    two.score.SetValue(31);  // above (0.5 + 1) * 2 * 10 = 30
    two.CheckScoreBiggerThanWeapon(random);
    ASSERT_EQ(two.weapons.size(), 3u);
    EXPECT_NE(std::find(ChallengeConfig::rareWeapons.begin(), ChallengeConfig::rareWeapons.end(),
                        two.weapons[2]),
              ChallengeConfig::rareWeapons.end());
    ChallengeToptenPlayer five;
    five.weapons = {1, 2, 3, 4, 5};
    five.score.SetValue(400);
    five.CheckScoreBiggerThanWeapon(random);
    // Five weapons are the limit: a score of 400 adds no sixth.
    EXPECT_EQ(five.weapons.size(), 5u);
    // Growth converges on 500 from either side.
    ChallengeToptenPlayer low = five, high = five;
    low.score.SetValue(100);
    high.score.SetValue(900);
    // The steps are random, so the test takes 2000 of them and allows 25 points around the target
    // instead of asking for an exact value.
    for (int i = 0; i < 2000; ++i) {
        low.UpdateScore(random);
        high.UpdateScore(random);
    }
    EXPECT_NEAR(low.score.GetValue(), 500, 25);
    EXPECT_NEAR(high.score.GetValue(), 500, 25);
}

// Type 1 closes at Thursday 00:00 and type 2 at Sunday 00:00, local time. The end is worked out
// from the last growth step and not from elapsed time: a step at Wednesday 23:00 has its type 1
// table closed one hour later, while one from Sunday 09:00 lasts until the same Thursday.
TEST(ChallengeToptenSaveTest, PeriodsCloseAtThursdayAndSundayMidnightLocalAcrossSummerTime) {
    ChallengeWorld w;
    struct Case {
        engine::CivilTime last;  // local time of the last growth step
        engine::CivilTime now;
        int type;
        bool expired;
    } cases[] = {
        {{2024, 3, 24, 9, 0, 0}, {2024, 3, 27, 23, 59, 0}, 1, false},  // Wednesday 23:59
        {{2024, 3, 24, 9, 0, 0}, {2024, 3, 28, 0, 0, 0}, 1, true},     // Thursday 00:00
        {{2024, 3, 27, 23, 0, 0}, {2024, 3, 28, 0, 0, 0}, 1, true},    // one hour is enough
        // Thursday to Sunday, the clocks going forward at 02:00 on that Sunday.
        {{2024, 3, 28, 12, 0, 0}, {2024, 3, 30, 23, 59, 0}, 2, false},
        {{2024, 3, 28, 12, 0, 0}, {2024, 3, 31, 0, 0, 0}, 2, true},
        // Sunday to Wednesday, begun before the change and ending after it.
        {{2024, 3, 31, 0, 30, 0}, {2024, 4, 3, 23, 59, 0}, 1, false},
        {{2024, 3, 31, 0, 30, 0}, {2024, 4, 4, 0, 0, 0}, 1, true},
        // Six days later the weekday matches again, but that is another period.
        {{2024, 3, 25, 9, 0, 0}, {2024, 3, 31, 9, 0, 0}, 1, true},
        // A clock set back before the last step keeps the table.
        {{2024, 3, 26, 9, 0, 0}, {2024, 3, 25, 9, 0, 0}, 1, false},
    };
    for (const auto& c : cases) {
        ChallengeToptenSaveModel m;
        m.type = c.type;
        // Both times pass through the clock's own conversion, so each gets the offset valid on its
        // date, before or after the change.
        m.lastupdate = w.clock->LocalToUtcSeconds(c.last);
        const std::int64_t now = w.clock->LocalToUtcSeconds(c.now);
        EXPECT_EQ(ChallengeToptenSave::IsExpired(m, now, *w.clock), c.expired)
            << c.now.month << "-" << c.now.day << " " << c.now.hour << ":" << c.now.minute;
    }
    // Thursday 00:00 after the change is 22:00 UTC, not 23:00.
    ChallengeToptenSaveModel m{1, 0, {}, w.clock->LocalToUtcSeconds({2024, 3, 31, 0, 30, 0})};
    // Four days of 24 hours from Sunday's local midnight, 23:00 UTC, would end at 23:00 UTC, an
    // hour late. The end has to be found as a local date and then converted.
    EXPECT_EQ(ChallengeToptenSave::PeriodEnd(m.lastupdate, 1, *w.clock),
              engine::Clock::ToEpochSeconds({2024, 4, 3, 22, 0, 0}));
}

TEST(ChallengeToptenManagerTest, ANewTableHoldsFourteenStoredRivalsAndThePlayerInMemory) {
    ChallengeWorld w;
    w.SetLocal(kWednesday);
    // The best score and the hand are set before the first Look, because the player's own row is
    // made from them.
    w.player().challenge_highscore.SetValue(42);
    w.player().challenge_weapons = {FakeInt(3), FakeInt(7)};
    ChallengeToptenManager& t = w.Look();
    // Fourteen rivals and the player. The player's row exists only in memory, so the stored table
    // below has 14 rows, none of them named Tester.
    ASSERT_EQ(t.players.size(), 15u);
    ASSERT_NE(t.Me(), nullptr);
    EXPECT_EQ(t.Me()->name, "Tester");
    EXPECT_EQ(t.Me()->score.GetValue(), 42);
    EXPECT_EQ(t.Me()->weapons, (std::vector<int>{3, 7}));
    auto stored = w.Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, 1);
    ASSERT_EQ(stored->players.size(), 14u);
    for (const auto& row : stored->players) {
        auto p = ChallengeToptenPlayer::FromRowString(row);
        ASSERT_TRUE(p) << row;
        EXPECT_NE(p->name, "Tester");
        EXPECT_GE(p->weapons.size(), 2u);
        EXPECT_LE(p->weapons.size(), 5u);
    }
    // Wednesday 10:00 is 58 hours after Monday 00:00: the team number comes from that.
    EXPECT_GE(stored->group, 5800);
    EXPECT_LT(stored->group, 11600);
    // The record is under its own key, not the save record's.
    EXPECT_FALSE(
        SaveManager::RijndaelDecrypt(w.store.GetString("topten"), SaveManager::kDefaultCipherKey));
}

// Each row is dereferenced without a test, so callers must pass rows that parse, such as those the
// manager has just stored.
int ScoredRivals(const std::vector<std::string>& rows) {
    int scored = 0;
    for (const auto& row : rows)
        scored += ChallengeToptenPlayer::FromRowString(row)->score.GetValue() > 0;
    return scored;
}

TEST(ChallengeToptenManagerTest, GrowthIsCaughtUpAfterThreeDaysClosed) {
    ChallengeWorld w;
    w.SetLocal({2024, 3, 24, 8, 0, 0});  // Sunday: the new table starts without growth
    w.Look();
    const auto fresh = w.Stored()->players;
    EXPECT_EQ(ScoredRivals(fresh), 0);
    // Less than an hour: no growth and nothing written.
    w.Advance(3599);
    w.Look();
    EXPECT_EQ(w.Stored()->players, fresh);
    // Three days and a half hour later (still Wednesday): 72 hourly steps of one to five
    // rivals each reach every rival; the half hour left over is dropped.
    w.SetLocal({2024, 3, 27, 8, 30, 0});
    w.Look();
    auto stored = w.Stored();
    // The time stored is the present moment, not the last full hour; this is how the left-over
    // half hour is dropped instead of counting towards the next step.
    EXPECT_EQ(stored->lastupdate, w.clock->utcSeconds);
    EXPECT_EQ(ScoredRivals(stored->players), 14);
    // A clock set back before the last step grows nothing and writes nothing.
    const std::string text = w.store.GetString("topten");
    w.Advance(-7200);
    w.Look();
    EXPECT_EQ(w.store.GetString("topten"), text);
}

TEST(ChallengeToptenManagerTest, AGarbageTableIsKeptAsideAndReplaced) {
    // Encrypted with the table's real key and valid as JSON, so the refusal can come only from the
    // row "x|1", which has too few fields.
    const std::string badRow =
        SaveManager::RijndaelEncrypt(R"({"type":1,"group":5,"players":["x|1"],"lastupdate":1})",
                                     ChallengeToptenSave::kDefaultCipherKey);
    const std::string deep = SaveManager::RijndaelEncrypt(
        std::string(100, '[') + std::string(100, ']'), ChallengeToptenSave::kDefaultCipherKey);
    struct Case {
        const char* what;
        std::function<void(engine::MemoryKeyValueStore&)> put;
        // The text expected under the kept-aside key. It is the stored value unchanged, and an
        // integer is kept as its decimal text.
        std::string kept;
    } cases[] = {
        {"no cipher text", [](auto& kv) { kv.SetString("topten", "not a cipher text"); },
         "not a cipher text"},
        {"a malformed row", [&](auto& kv) { kv.SetString("topten", badRow); }, badRow},
        {"too deep", [&](auto& kv) { kv.SetString("topten", deep); }, deep},
        {"not a text", [](auto& kv) { kv.SetInt("topten", 7); }, "7"},
    };
    for (const auto& c : cases) {
        // Each case gets a new world with an empty store, so the number in the kept-aside key
        // starts again at 1.
        ChallengeWorld w;
        w.SetLocal(kWednesday);
        std::vector<std::string> lines;
        // The sink captures lines by reference, so the old one has to be put back before the first
        // ASSERT below: a failing ASSERT returns at once and would leave a sink that writes into a
        // destroyed vector.
        auto old = engine::Log::SetSink([&lines](std::string_view l) { lines.emplace_back(l); });
        c.put(w.store);
        w.Look();
        // The second look must find the replacement table readable. If it did not, a second copy
        // would be kept aside and a second message logged.
        w.Look();
        engine::Log::SetSink(old);
        ASSERT_EQ(w.store.KeptAside().size(), 1u) << c.what;
        EXPECT_EQ(w.store.KeptAside().begin()->first, "topten.unreadable-1") << c.what;
        EXPECT_EQ(w.store.KeptAside().begin()->second, c.kept) << c.what;
        auto stored = w.Stored();
        ASSERT_TRUE(stored) << c.what;
        EXPECT_EQ(stored->players.size(), 14u) << c.what;
        int said = 0;
        for (const auto& l : lines)
            said += l.find("stored table is unreadable") != std::string::npos;
        EXPECT_EQ(said, 1) << c.what;
    }
}

TEST(ChallengeToptenManagerTest, ALastUpdateStoredAs64BitIsRead) {
    ChallengeWorld w;
    std::string why;
    auto m = ChallengeToptenSaveModel::FromText(
        R"({"type":2,"group":7,"players":[],"lastupdate":4102444800})", why);
    ASSERT_TRUE(m) << why;
    // The value is above 2147483647, the largest signed 32-bit number, so reading it through an
    // int would lose it.
    EXPECT_EQ(m->lastupdate, 4102444800);
    // A number given as a string is refused rather than converted, and so is a document that is
    // not an object.
    EXPECT_FALSE(ChallengeToptenSaveModel::FromText(R"({"type":"1"})", why));
    EXPECT_FALSE(ChallengeToptenSaveModel::FromText("[1]", why));
}

// The extreme values of each field still read, and one step beyond them is refused. Numbers
// written as floating point are accepted when they are whole and fit: 1.0 reads, but 9.3e18 is
// above the 64-bit limit of about 9.22e18. Fields left out are no reason to refuse.
TEST(ChallengeToptenManagerTest, NumbersTheFieldsCannotHoldAreRefused) {
    const struct {
        const char* text;
        bool read;
    } cases[] = {
        {R"({"type":2147483647,"lastupdate":-9223372036854775808})", true},
        {R"({"type":2147483648})", false},
        {R"({"group":-2147483649})", false},
        {R"({"type":7777777777777777777777777777777777772})", false},
        {R"({"group":1e300})", false},
        {R"({"lastupdate":18446744073709551615})", false},
        {R"({"lastupdate":9.3e18})", false},
        {R"({"type":1.0,"group":-3.0})", true},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(ChallengeToptenSaveModel::FromText(c.text, why).has_value(), c.read) << c.text;
        if (!c.read) {
            // The reason has to speak of the range, which tells these refusals from those for a
            // wrong type.
            EXPECT_NE(why.find("out of range"), std::string::npos) << c.text << ": " << why;
        }
    }
}

// The index counts from 0. The first three places pay 80, 30 and 20 diamonds, index 3 to 9 pay 200
// coins, and 10 to 14 pay 100 coins. An index outside the table, -1 or 15, pays nothing.
TEST(ChallengeConfigTest, PrizeTiersByRank) {
    struct Case {
        int index, amount;
        bool diamonds;
    } cases[] = {{0, 80, true},   {1, 30, true},   {2, 20, true},    {3, 200, false},
                 {8, 200, false}, {9, 200, false}, {10, 100, false}, {14, 100, false},
                 {15, 0, false},  {-1, 0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(ChallengeConfig::GetPrize(c.index), c.amount) << c.index;
        EXPECT_EQ(ChallengeConfig::GetPrizeType(c.index), c.diamonds) << c.index;
    }
}

// Closes the period of a table made on Wednesday with the player's best, and collects twice.
void CloseAndCollect(int best, int expectedIndex, int diamonds, int coins) {
    ChallengeWorld w;
    w.SetLocal(kWednesday);
    w.player().challenge_highscore.SetValue(best);
    w.player().challenge_weapons = {FakeInt(2), FakeInt(9)};
    // This first look makes the Wednesday table; without it the look on Thursday would have no
    // period to close.
    w.Look();
    w.SetLocal({2024, 3, 28, 9, 0, 0});  // Thursday: the period is over
    ChallengeToptenManager& t = w.Look();
    ASSERT_TRUE(t.lastResult);
    EXPECT_EQ(t.lastResult->index, expectedIndex);
    // The result keeps its own copy of the closing score, since the player's best is already back
    // at 0 for the new period.
    EXPECT_EQ(t.lastResult->row.score.GetValue(), best);
    EXPECT_EQ(w.player().challenge_highscore.GetValue(), 0);
    EXPECT_TRUE(w.player().challenge_weapons.empty());
    // The Wednesday table was type 1, so its successor runs from Thursday as type 2.
    EXPECT_EQ(w.Stored()->type, 2);
    auto& result = engine::GameObject::Create("result").AddComponent<ChallengeUIResult>();
    // The balances are taken after the period has closed and before the result is shown, so the
    // differences below hold only what collecting pays.
    const int coin0 = w.player().coin.GetValue(), diamond0 = w.player().diamond.GetValue();
    result.ShowResult(*t.lastResult);
    result.OnClickGet();
    // The second click must add nothing: the differences are compared with a single prize.
    result.OnClickGet();
    EXPECT_EQ(w.player().diamond.GetValue() - diamond0, diamonds);
    EXPECT_EQ(w.player().coin.GetValue() - coin0, coins);
    // The new table is valid: looking again closes nothing.
    t.lastResult.reset();
    w.Look();
    EXPECT_FALSE(t.lastResult);
}

// Two extremes of the ranking: a best of 5000 takes index 0 and 80 diamonds, and a best of 0 takes
// index 14, the last of 15 rows, and 100 coins.
TEST(ChallengeToptenManagerTest, AClosedPeriodPaysItsPrizeOnceByRankTier) {
    CloseAndCollect(5000, 0, 80, 0);  // above every rival: first, diamonds
    CloseAndCollect(0, 14, 0, 100);   // no score: last, coins
}

}  // namespace
