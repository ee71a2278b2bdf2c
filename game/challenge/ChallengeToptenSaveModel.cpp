/*
 * Turns the ranking table into JSON text and back. FromText reports bad text through why instead
 * of an exception and gives up at the first field of the wrong kind or range. A missing field is
 * no error and keeps its default. Row strings are copied without a look inside.
 */
#include "game/challenge/ChallengeToptenSaveModel.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace tw {

std::string ChallengeToptenSaveModel::ToText() const {
    nlohmann::ordered_json j;
    j["type"] = type;
    j["group"] = group;
    j["players"] = players;
    j["lastupdate"] = lastupdate;
    // Bytes that are not valid UTF-8 are replaced; the default handler would throw on them.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<ChallengeToptenSaveModel> ChallengeToptenSaveModel::FromText(const std::string& text,
                                                                           std::string& why) {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "it is not a JSON object";
        return std::nullopt;
    }
    ChallengeToptenSaveModel m;
    // The type of out sets the range. A fraction within it is cut toward zero, so 1.9 reads as 1.
    auto number = [&](const char* key, auto& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number()) {
            why = std::string("\"") + key + "\" is not a number";
            return false;
        }
        // A number the field cannot hold is refused: converting it would be undefined.
        using T = std::remove_reference_t<decltype(out)>;
        constexpr auto lo = std::numeric_limits<T>::min();
        constexpr auto hi = std::numeric_limits<T>::max();
        // Unsigned is tested first because is_number_integer is true for it as well, and a value
        // above 2^63 - 1 would turn negative as int64. For a double the upper bound is -lo, which
        // is exact (2^31 for int), while the largest int64 rounds up to 2^63 and would let that
        // value in.
        bool fits = false;
        if (it->is_number_unsigned())
            fits = it->template get<std::uint64_t>() <= static_cast<std::uint64_t>(hi);
        else if (it->is_number_integer())
            fits = it->template get<std::int64_t>() >= lo && it->template get<std::int64_t>() <= hi;
        else if (const double v = it->template get<double>(); std::isfinite(v))
            fits = v >= static_cast<double>(lo) && v < -static_cast<double>(lo);
        if (!fits) {
            why = std::string("\"") + key + "\" is out of range";
            return false;
        }
        out = it->template get<T>();
        return true;
    };
    if (!number("type", m.type) || !number("group", m.group) || !number("lastupdate", m.lastupdate))
        return std::nullopt;
    if (auto it = j.find("players"); it != j.end()) {
        if (!it->is_array()) {
            why = "\"players\" is not an array";
            return std::nullopt;
        }
        for (const auto& row : *it) {
            if (!row.is_string()) {
                why = "a row of \"players\" is not text";
                return std::nullopt;
            }
            m.players.push_back(row.get<std::string>());
        }
    }
    return m;
}

}  // namespace tw
