/*
 * Holds one row of the ranking: its text form and the growth of a simulated rival. A row is stored
 * as name|weapons|score|b|more, with the weapon ids joined by commas, and FromRowString parses
 * what ToRowString writes. Scores start from the number of weapons, then close in on a common
 * limit, and a score too high for the hand earns another weapon.
 */
#include "game/challenge/ChallengeToptenPlayer.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/core/Random.h"
#include "game/challenge/ChallengeConfig.h"

namespace tw {
namespace {

// Empty parts are kept, and an empty text gives one empty part. The parts are views into text,
// which has to outlive them.
std::vector<std::string_view> Split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t to = text.find(at, from);
        parts.push_back(text.substr(from, to == std::string_view::npos ? to : to - from));
        if (to == std::string_view::npos) return parts;
        from = to + 1;
    }
}

template <typename T>
bool ReadNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The length in bytes of the well-formed UTF-8 sequence at the start of text; 0 when it is
// not one.
std::size_t Utf8Length(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes. The caller must not pass an
    // empty text.
    std::size_t n = lead < 0x80         ? 1
                    : (lead >> 5) == 6  ? 2
                    : (lead >> 4) == 14 ? 3
                    : (lead >> 3) == 30 ? 4
                                        : 0;
    if (n == 0 || n > text.size()) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(text[i]) >> 6) != 2) return 0;
    return n;
}

}  // namespace

std::string ChallengeToptenPlayer::ToRowString() const {
    std::string out = name + "|";
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        if (i) out += ",";
        out += std::to_string(weapons[i]);
    }
    char buf[32];
    // to_chars writes the shortest text that reads back to the same value, whatever the locale.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, b);
    out += "|" + std::to_string(score.GetValue()) + "|" +
           std::string(buf, ec == std::errc() ? end : buf) + "|" + (more ? "1" : "0");
    return out;
}

std::optional<ChallengeToptenPlayer> ChallengeToptenPlayer::FromRowString(std::string_view text) {
    const auto fields = Split(text, '|');
    // A '|' inside a name would add a field and lose the row, so names have to pass SanitizeName,
    // which drops it, before they are written.
    if (fields.size() != 5) return std::nullopt;
    ChallengeToptenPlayer p;
    p.name = SanitizeName(fields[0]);
    // An empty hand is valid; without this test its one empty part would fail as a number.
    if (!fields[1].empty())
        for (std::string_view id : Split(fields[1], ',')) {
            int value = 0;
            if (!ReadNumber(id, value)) return std::nullopt;
            p.weapons.push_back(value);
        }
    int score = 0;
    if (!ReadNumber(fields[2], score) || !ReadNumber(fields[3], p.b)) return std::nullopt;
    p.score.SetValue(score);
    p.more = fields[4] == "1";
    return p;
}

bool ChallengeToptenPlayer::HoldsWeapon(int id) const {
    return std::find(weapons.begin(), weapons.end(), id) != weapons.end();
}

int ChallengeToptenPlayer::GetStartScore(engine::Random& random) const {
    // With b = 0.5 and 4 weapons the start score is 2 to 4 times singleWeaponScore, or 4 to 6
    // times with more set.
    const float r = more ? random.Range(1.f, 1.f + b) : random.Range(1.f - b, 1.f);
    return static_cast<int>(r * static_cast<float>(weapons.size()) *
                            static_cast<float>(ChallengeConfig::singleWeaponScore));
}

void ChallengeToptenPlayer::UpdateScore(engine::Random& random) {
    if (score.GetValue() == 0) {
        score.SetValue(GetStartScore(random));
        return;
    }
    // The distance to limit is divided by 1 + p, so the score nears it without crossing: with a
    // limit of 1000, a score of 600 and p = 0.25, the gap of -400 becomes -320 and the score 680.
    const float p = random.Range(0.f, ChallengeConfig::scorePotential);
    const int limit = ChallengeConfig::scoreLimit;
    score.SetValue(limit +
                   static_cast<int>(static_cast<float>(score.GetValue() - limit) / (1 + p)));
    CheckScoreBiggerThanWeapon(random);
}

void ChallengeToptenPlayer::CheckScoreBiggerThanWeapon(engine::Random& random) {
    const int n = static_cast<int>(weapons.size());
    // At b = 0.5 a hand of 3 has to score above 4.5 times singleWeaponScore to get a fourth
    // weapon. One call adds one weapon at most, and a hand of five gets no more.
    const int bound = static_cast<int>((b + 1) * static_cast<float>(n) *
                                       static_cast<float>(ChallengeConfig::singleWeaponScore));
    if (score.GetValue() <= bound || n >= 5) return;
    const std::vector<int>& pool =
        n == 3 ? ChallengeConfig::normalWeapons : ChallengeConfig::rareWeapons;
    std::vector<int> free;
    for (int id : pool)
        if (!HoldsWeapon(id)) free.push_back(id);
    if (free.empty()) return;
    weapons.push_back(
        free[static_cast<std::size_t>(random.Range(0, static_cast<int>(free.size())))]);
}

void ChallengeToptenPlayer::SulffeWeapons(engine::Random& random) {
    const int n = static_cast<int>(weapons.size());
    // The range starts at i, so an element can also stay in place, which an even shuffle needs.
    for (int i = 0; i < n; ++i) std::swap(weapons[i], weapons[random.Range(i, n)]);
}

// The length limit counts characters, not bytes. A broken byte is skipped alone, so reading
// resumes at the next valid sequence. Leading spaces are not counted and trailing ones are cut
// last: "  A|b " becomes "Ab".
std::string ChallengeToptenPlayer::SanitizeName(std::string_view text) {
    std::string out;
    std::size_t count = 0;
    while (!text.empty() && count < kMaxNameLength) {
        const std::size_t n = Utf8Length(text);
        if (n == 0) {
            text.remove_prefix(1);
            continue;
        }
        const auto lead = static_cast<unsigned char>(text[0]);
        // C0 controls, DEL, and the C1 controls (U+0080 to U+009F, lead byte 0xC2).
        const bool control = (n == 1 && (lead < 0x20 || lead == 0x7F)) ||
                             (n == 2 && lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0);
        if (!control && text[0] != '|' && !(count == 0 && text[0] == ' ')) {
            out.append(text.substr(0, n));
            ++count;
        }
        text.remove_prefix(n);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace tw
