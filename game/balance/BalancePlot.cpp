/*
 * Draws one weapon's balance chart and saves it as a PNG. The upper panel shows clear rate by
 * level with a line per skill; the lower one shows the coins and diamonds paid at the middle
 * skill, with marks where a draw becomes affordable. Both panels share one horizontal scale, so a
 * level sits at the same x in each. Later drawing covers earlier drawing, so the order runs from
 * bonus bands through grid to data.
 */
#include "game/balance/BalancePlot.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "engine/render/Painter.h"
#include "game/balance/BalanceEconomy.h"
#include "game/balance/BalanceTable.h"

namespace tw {

namespace {
using engine::Color;
using Align = engine::Painter::Align;

const Color kBack{0.98f, 0.97f, 0.94f, 1};
const Color kInk{0.16f, 0.16f, 0.2f, 1};
const Color kGrid{0.86f, 0.85f, 0.82f, 1};
const Color kBonus{1.f, 0.86f, 0.45f, 0.55f};
const Color kWall{0.86f, 0.1f, 0.1f, 1};
const Color kCoin{0.95f, 0.68f, 0.1f, 1};
const Color kDiamond{0.25f, 0.62f, 0.95f, 1};
// Lowest skill first: warm to cool.
const Color kSkillColors[] = {{0.9f, 0.33f, 0.2f, 1}, {0.3f, 0.65f, 0.25f, 1},
                              {0.2f, 0.4f, 0.85f, 1}, {0.55f, 0.3f, 0.75f, 1},
                              {0.1f, 0.6f, 0.6f, 1},  {0.45f, 0.45f, 0.45f, 1}};

struct Box {
    float x, y, w, h;
};

std::string Fixed(double v, int digits) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(digits) << v;
    return out.str();
}
}  // namespace

bool BalancePlot::Draw(const BalanceTable& table, int weapon, const BalanceEconomy& economy,
                       const std::string& path) {
    engine::Painter p(kWidth, kHeight);
    if (!p.Ready()) return false;
    p.Clear(kBack);
    const auto skills = table.Skills();
    int first = 0, last = 0;
    for (const auto& r : table.rows)
        if (r.weapon == weapon) {
            // 0 stands for "no level yet", which relies on levels starting at 1; last staying 0
            // then means that the table has no rows for this weapon.
            first = first == 0 ? r.level : std::min(first, r.level);
            last = std::max(last, r.level);
        }
    if (last == 0) return false;
    const Box rate{120, 100, 1420, 470};
    const Box pay{120, 730, 1420, 190};
    // Each level gets a column of equal width and X returns its centre. With levels 1 to 71, step
    // is 1420 / 71 = 20 and X(1) is 120 + 10 = 130.
    const float step = rate.w / static_cast<float>(std::max(1, last - first + 1));
    auto X = [&](int level) { return rate.x + (static_cast<float>(level - first) + 0.5f) * step; };

    p.Text(rate.x, 24, "Clear rate by level (weapon " + std::to_string(weapon) + ")", 40, kInk);
    // Bonus levels: a band behind the column.
    const float middle = skills.empty() ? 0.7f : skills[(skills.size() - 1) / 2];
    const auto mid = table.Curve(weapon, middle);
    for (const auto& r : mid)
        if (r.bonus) {
            // The band spans the whole column, half a step to each side of the centre, and is
            // repeated in the lower panel.
            p.FillRect(X(r.level) - step / 2, rate.y, step, rate.h, kBonus);
            p.FillRect(X(r.level) - step / 2, pay.y, step, pay.h, kBonus);
        }
    for (int k = 0; k <= 10; ++k) {
        // Screen y grows downwards, so rates are flipped: 50 % lies at 100 + 470 * 0.5 = 335.
        const float y = rate.y + rate.h * (1 - static_cast<float>(k) / 10);
        p.Line(rate.x, y, rate.x + rate.w, y, k == 0 || k == 10 ? 2.f : 1.f, k == 0 ? kInk : kGrid);
        if (k % 2 == 0)
            p.Text(rate.x - 12, y - 13, std::to_string(k * 10) + " %", 22, kInk, Align::Right);
    }
    const int tick = last - first + 1 > 30 ? 5 : 1;
    // Every tick-th level, and the last one unless it would sit on the tick before it.
    auto labelled = [&](int level) {
        // With levels 1 to 40, tick is 5 and the labels are 1, 6 and so on to 36; 40 is 4 past its
        // tick, more than 5 / 2 = 2, so it is labelled too. With 38 as the last level the distance
        // is 2, and the label is left out.
        return (level - first) % tick == 0 || (level == last && (level - first) % tick > tick / 2);
    };
    for (int level = first; level <= last; ++level)
        if (labelled(level)) {
            p.Line(X(level), rate.y + rate.h, X(level), rate.y + rate.h + 8, 2, kInk);
            p.Text(X(level), rate.y + rate.h + 12, std::to_string(level), 22, kInk, Align::Centre);
        }
    p.Text(rate.x + rate.w / 2, rate.y + rate.h + 42, "level", 24, kInk, Align::Centre);

    for (size_t k = 0; k < skills.size(); ++k) {
        // Colours repeat from the start when there are more skills than entries.
        const Color& c = kSkillColors[k % std::size(kSkillColors)];
        const auto curve = table.Curve(weapon, skills[k]);
        for (size_t i = 0; i < curve.size(); ++i) {
            const float x = X(curve[i].level);
            const float y = rate.y + rate.h * static_cast<float>(1 - curve[i].clearRate);
            // Only neighbouring levels are joined, so a level missing from the curve shows as a
            // gap.
            if (i > 0 && curve[i - 1].level == curve[i].level - 1)
                p.Line(X(curve[i - 1].level),
                       rate.y + rate.h * static_cast<float>(1 - curve[i - 1].clearRate), x, y, 4,
                       c);
            p.Disc(x, y, 5, c);
        }
        // Legend, top right.
        const float lx = rate.x + rate.w - 300, ly = 30;
        const float ox = static_cast<float>(k) * 100;
        p.Line(lx + ox, ly + 14, lx + ox + 36, ly + 14, 5, c);
        p.Text(lx + ox + 42, ly, Fixed(skills[k], 2), 24, kInk);
    }
    p.Text(rate.x + rate.w - 300, 60, "skill (share of taps on time)", 18, kInk);
    // Walls at the middle skill: circled.
    const BalanceTable::Row* before = nullptr;
    for (const auto& r : mid) {
        // Bonus levels are skipped without touching before, so a normal level is compared with the
        // last normal one, even across a bonus level.
        if (r.bonus) continue;
        // Only a drop of more than 10 points counts: 0.90 to 0.78 is marked and 0.90 to 0.80 is
        // not. The small margin keeps rounding in the subtraction from marking an exact 10.
        if (before && before->clearRate - r.clearRate > 0.10 + 1e-3) {
            const float x = X(r.level), y = rate.y + rate.h * static_cast<float>(1 - r.clearRate);
            // Two crossing strokes centred on the point of the curve.
            p.Line(x - 14, y - 14, x + 14, y + 14, 3, kWall);
            p.Line(x - 14, y + 14, x + 14, y - 14, 3, kWall);
        }
        before = &r;
    }

    // What a level pays at the middle skill.
    double most = 1;
    for (const auto& r : mid) most = std::max({most, r.coins, r.diamonds});
    // Rounding up to a multiple of 5 gives the five grid steps whole labels: a peak of 23 becomes
    // 25, labelled 0, 5, 10 and so on.
    most = std::ceil(most / 5) * 5;
    // The economy line goes under the title: beside it the two run into each other.
    p.Text(pay.x, pay.y - 88,
           "Coins and diamonds a level pays (skill " + Fixed(middle, 2) + ", no ads)", 30, kInk);
    // A price of 0 means that no coin sheet was found, so there is no draw to describe.
    if (economy.drawPrice > 0)
        p.Text(pay.x, pay.y - 50,
               "with the juice wheel (" + Fixed(economy.wheelCoinsPerLevel, 0) +
                   " coins a level): a " + std::to_string(economy.drawPrice) + "-coin draw every " +
                   Fixed(economy.LevelsPerDraw(), 1) + " levels (the marks)",
               22, kInk);
    for (int k = 0; k <= 5; ++k) {
        const float y = pay.y + pay.h * (1 - static_cast<float>(k) / 5);
        p.Line(pay.x, y, pay.x + pay.w, y, k == 0 ? 2.f : 1.f, k == 0 ? kInk : kGrid);
        p.Text(pay.x - 12, y - 13, Fixed(most * k / 5, 0), 22, kInk, Align::Right);
    }
    // Each mark is a triangle whose tip points down at the level's column from just above the
    // panel. A level listed twice draws the same mark again.
    for (int level : economy.drawLevels) {
        const float x = X(level), y = pay.y - 6;
        p.Line(x - 7, y - 10, x + 7, y - 10, 3, kInk);
        p.Line(x - 7, y - 10, x, y, 3, kInk);
        p.Line(x + 7, y - 10, x, y, 3, kInk);
    }
    for (const auto& r : mid) {
        const float x = X(r.level);
        const float hc = pay.h * static_cast<float>(r.coins / most);
        const float hd = pay.h * static_cast<float>(r.diamonds / most);
        // Coins lie left of the column's centre and diamonds right of it. Each bar takes 0.38 of
        // the step, which leaves 0.24 free between levels. Bars grow up from the base, so their
        // top is the base minus their height.
        p.FillRect(x - step * 0.38f, pay.y + pay.h - hc, step * 0.38f, hc, kCoin);
        p.FillRect(x, pay.y + pay.h - hd, step * 0.38f, hd, kDiamond);
    }
    for (int level = first; level <= last; ++level)
        if (labelled(level))
            p.Text(X(level), pay.y + pay.h + 8, std::to_string(level), 22, kInk, Align::Centre);
    // The key sits at a fixed distance from the bottom edge of the image and repeats the colours
    // and the wall cross used above.
    const float ly = static_cast<float>(kHeight) - 44;
    p.FillRect(pay.x, ly + 4, 24, 24, kCoin);
    p.Text(pay.x + 32, ly, "coins", 24, kInk);
    p.FillRect(pay.x + 140, ly + 4, 24, 24, kDiamond);
    p.Text(pay.x + 172, ly, "diamonds", 24, kInk);
    p.FillRect(pay.x + 320, ly + 4, 24, 24, kBonus);
    p.Text(pay.x + 352, ly, "bonus level", 24, kInk);
    p.Line(pay.x + 530, ly + 4, pay.x + 554, ly + 28, 3, kWall);
    p.Line(pay.x + 530, ly + 28, pay.x + 554, ly + 4, 3, kWall);
    p.Text(pay.x + 562, ly, "wall (over 10 points below the level before)", 24, kInk);
    return p.SavePng(path);
}

}  // namespace tw
