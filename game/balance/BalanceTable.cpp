/*
 * Averages single attempts into one row per level, weapon and skill, and moves those rows to and
 * from CSV. FromOutcomes or ReadCsv fills the rows; Curve then picks the line of one weapon at one
 * skill, and CurveFaults judges that line. Skills are matched by their value in whole hundredths
 * throughout, so a skill read back from text still finds its rows. Header, WriteCsv and ReadCsv
 * share one column order and must be changed together.
 */
#include "game/balance/BalanceTable.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace tw {

namespace {
// Skills are written with two decimals; keys compare them at that precision.
int SkillKey(float skill) {
    // Rounded rather than cut, so that a product just under 70 still gives 70. Skills that round
    // to the same hundredth, such as 0.701 and 0.704, share one key.
    return static_cast<int>(std::lround(skill * 100));
}

// Takes a share, not a percentage: 0.874 becomes "87 %".
std::string Percent(double rate) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(0) << rate * 100 << " %";
    return out.str();
}
}  // namespace

// Adds up first and divides at the end. The map is sorted by its key, which gives the rows their
// order by level, then weapon, then skill.
BalanceTable BalanceTable::FromOutcomes(const std::vector<BalanceOutcome>& outcomes) {
    // The row's averaged fields hold plain totals until the division below. The extra members are
    // for the two figures that are not divided by the number of attempts.
    struct Sum {
        Row row;
        long throws = 0, waves = 0;
        double wonSeconds = 0;
        int won = 0;
    };
    std::map<std::tuple<int, int, int>, Sum> sums;
    for (const auto& o : outcomes) {
        Sum& s = sums[{o.job.level, o.job.weapon, SkillKey(o.job.skill)}];
        Row& r = s.row;
        r.level = o.job.level;
        r.weapon = o.job.weapon;
        r.skill = static_cast<float>(SkillKey(o.job.skill)) / 100.f;
        r.bonus = r.bonus || o.bonus;
        ++r.runs;
        // Counts here, shares later: 9 cleared attempts out of 10 end up as 0.9.
        r.clearRate += o.cleared;
        r.finishRate += o.finished;
        r.misses += o.misses;
        r.continues += o.continues;
        r.coins += o.coins;
        r.diamonds += o.diamonds;
        s.throws += o.throws;
        s.waves += o.waves;
        // The time of a lost attempt says nothing about how long a win takes, so it stays out of
        // the average.
        if (o.finished) {
            ++s.won;
            s.wonSeconds += o.seconds;
        }
    }
    BalanceTable t;
    for (auto& [key, s] : sums) {
        Row r = s.row;
        // At least 1, because an entry comes into being only together with its first outcome.
        const double n = r.runs;
        r.clearRate /= n;
        r.finishRate /= n;
        r.misses /= n;
        r.continues /= n;
        r.coins /= n;
        r.diamonds /= n;
        // Total throws over total waves, not the mean of the attempts' own ratios: 10 throws in 5
        // waves and 6 in 1 give 16 / 6, about 2.67, where the mean would be 4. No waves at all
        // gives 0.
        r.throwsPerWave = s.waves > 0 ? static_cast<double>(s.throws) / s.waves : 0;
        r.seconds = s.won > 0 ? s.wonSeconds / s.won : 0;
        t.rows.push_back(r);
    }
    return t;
}

const char* BalanceTable::Header() {
    return "level,bonus,skill,weapon,runs,clear_rate,finish_rate,throws_per_wave,misses,"
           "continues,seconds_to_clear,coins,diamonds";
}

void BalanceTable::WriteCsv(std::ostream& out) const {
    out << Header() << '\n';
    for (const Row& r : rows) {
        // The precision stays in force until it is set again, so a new column takes over the one
        // before it. Reading the file back gives these rounded values, not the exact averages.
        out << r.level << ',' << (r.bonus ? 1 : 0) << ',' << std::fixed << std::setprecision(2)
            << r.skill << ',' << r.weapon << ',' << r.runs << ',' << std::setprecision(3)
            << r.clearRate << ',' << r.finishRate << ',' << std::setprecision(2) << r.throwsPerWave
            << ',' << r.misses << ',' << r.continues << ',' << std::setprecision(1) << r.seconds
            << ',' << std::setprecision(2) << r.coins << ',' << r.diamonds << '\n';
    }
}

std::optional<BalanceTable> BalanceTable::ReadCsv(std::istream& in, std::string& error) {
    std::string line;
    if (!std::getline(in, line) || line != Header()) {
        error = "line 1: not the balance table's header";
        return std::nullopt;
    }
    BalanceTable t;
    int number = 1;
    while (std::getline(in, line)) {
        // Counts the header and blank lines too, so the number in an error is the line's place in
        // the file.
        ++number;
        if (line.empty()) continue;
        // White space separates cells for the stream, which works because the columns are all
        // numbers. An empty cell vanishes and moves the later ones up, so the row runs short and
        // is refused.
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream cells(line);
        Row r;
        int bonus = 0;
        if (!(cells >> r.level >> bonus >> r.skill >> r.weapon >> r.runs >> r.clearRate >>
              r.finishRate >> r.throwsPerWave >> r.misses >> r.continues >> r.seconds >> r.coins >>
              r.diamonds)) {
            error = "line " + std::to_string(number) + ": a cell does not read";
            return std::nullopt;
        }
        r.bonus = bonus != 0;
        t.rows.push_back(r);
    }
    return t;
}

std::vector<BalanceTable::Row> BalanceTable::Curve(int weapon, float skill) const {
    std::vector<Row> out;
    for (const Row& r : rows)
        if (r.weapon == weapon && SkillKey(r.skill) == SkillKey(skill)) out.push_back(r);
    // Sorted here because the rows are public and may come from a file in another order, while
    // CurveFaults compares neighbours.
    std::sort(out.begin(), out.end(), [](const Row& a, const Row& b) { return a.level < b.level; });
    return out;
}

std::vector<float> BalanceTable::Skills() const {
    // Collected as whole numbers, so equal skills fall together and come out in rising order.
    std::set<int> keys;
    for (const Row& r : rows) keys.insert(SkillKey(r.skill));
    std::vector<float> out;
    for (int k : keys) out.push_back(static_cast<float>(k) / 100.f);
    return out;
}

std::vector<int> BalanceTable::Weapons() const {
    std::set<int> ids;
    for (const Row& r : rows) ids.insert(r.weapon);
    return {ids.begin(), ids.end()};
}

std::vector<std::string> BalanceTable::CurveFaults(int weapon, float skill, int firstLevels,
                                                   double firstRate, double maxDrop) const {
    std::vector<std::string> faults;
    const auto curve = Curve(weapon, skill);
    if (curve.empty()) {
        faults.push_back("no rows for weapon " + std::to_string(weapon));
        return faults;
    }
    // The last level that was not a bonus one. It points into the local curve, which does not
    // change during the loop.
    const Row* before = nullptr;
    for (const Row& r : curve) {
        const std::string name = "level " + std::to_string(r.level);
        if (r.level <= firstLevels && r.clearRate < firstRate)
            faults.push_back(name + " clears " + Percent(r.clearRate) + ", below " +
                             Percent(firstRate));
        // Placed between the two rules on purpose: a bonus level must still meet the rate for the
        // first levels, but it is neither tested for a drop nor used as the level to compare with.
        if (r.bonus) continue;
        // A hundredth of slack: the rates are written with three decimals.
        if (before && before->clearRate - r.clearRate > maxDrop + 1e-3)
            faults.push_back(name + " clears " + Percent(r.clearRate) + " after " +
                             Percent(before->clearRate) + " at level " +
                             std::to_string(before->level) + ": a wall");
        // Moves on after a breach too, so one wall is reported once: with a drop of 0.10 allowed,
        // 0.95, 0.80, 0.78 gives a fault for the second level but not for the third.
        before = &r;
    }
    return faults;
}

}  // namespace tw
