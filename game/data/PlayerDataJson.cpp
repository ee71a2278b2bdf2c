/*
 * Turns the stored player record into JSON text and back, with one expansion of the field list per
 * direction so that the same names serve as keys everywhere. Reading comes in two strengths built
 * on the same ReadValue overloads: FromJson gives up at the first field that does not read, while
 * Repaired carries on and notes what it replaced. In both, an absent or null field stays at the
 * zero value of a fresh record.
 */
#include "game/data/PlayerDataJson.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace tw {
namespace {

// A value as it appears in a log line, cut short. Lists and objects are only counted: writing
// them out would recurse once per level of a value nested arbitrarily deep.
std::string Shortened(const nlohmann::json& v) {
    constexpr std::size_t kMax = 40;
    if (v.is_structured()) return "of " + std::to_string(v.size()) + " entries";
    // The replace handler matters here: the default one throws on invalid UTF-8, and damaged text
    // is just what a repair note may have to show.
    std::string text = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

// Leaves out untouched on failure. Unsigned values are tested first and as 64-bit unsigned, since
// a huge one read as signed could turn negative and pass the range check.
bool ReadInt(const nlohmann::json& v, int& out) {
    constexpr auto kMin = static_cast<double>(std::numeric_limits<std::int32_t>::min());
    constexpr auto kMax = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                return false;
            out = static_cast<int>(u);
            return true;
        }
        const auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<std::int32_t>::min() ||
            i > std::numeric_limits<std::int32_t>::max())
            return false;
        out = static_cast<int>(i);
        return true;
    }
    if (v.is_number_float()) {
        // Truncating before the range test lets 2147483647.9 through as 2147483647, and -0.5
        // becomes 0. The negated test also rejects NaN.
        const double d = std::trunc(v.get<double>());
        if (!(d >= kMin && d <= kMax)) return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

bool ReadValue(const nlohmann::json& v, int& out) {
    return ReadInt(v, out);
}

bool ReadValue(const nlohmann::json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

// All or nothing: out is assigned only once every entry has read. The int and string overloads
// must stay above this template, because the call on an entry finds only those declared before it.
template <typename T>
bool ReadValue(const nlohmann::json& v, std::vector<T>& out) {
    if (!v.is_array()) return false;
    std::vector<T> items;
    items.reserve(v.size());
    for (const auto& e : v) {
        T item{};
        if (!ReadValue(e, item)) return false;
        items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
}

// An absent key or null keeps the zero value.
template <typename T>
bool ReadField(const nlohmann::json& j, const char* key, T& out, std::string* error) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (ReadValue(*it, out)) return true;
    if (error) *error = std::string("field \"") + key + "\" has the wrong kind of value";
    return false;
}

bool Present(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && !it->is_null();
}

// A value that does not read takes the default; the note says which field and why.
template <typename T>
void RepairField(const nlohmann::json& j, const char* key, T& out, const T& fallback,
                 std::vector<std::string>& repairs) {
    // An absent or null field is no repair: it keeps zero, not the fallback. The presence test
    // also has to come first because at throws on a missing key.
    if (!Present(j, key) || ReadValue(j.at(key), out)) return;
    out = fallback;
    repairs.push_back(std::string("field \"") + key + "\" holds " + j.at(key).type_name() + " " +
                      Shortened(j.at(key)) + "; it takes its default");
}

// A list keeps the entries that read.
template <typename T>
void RepairField(const nlohmann::json& j, const char* key, std::vector<T>& out,
                 const std::vector<T>& fallback, std::vector<std::string>& repairs) {
    if (!Present(j, key) || ReadValue(j.at(key), out)) return;
    const auto& v = j.at(key);
    if (!v.is_array()) {
        out = fallback;
        repairs.push_back(std::string("field \"") + key + "\" holds " + v.type_name() + " " +
                          Shortened(v) + ", not a list; it takes its default");
        return;
    }
    // Reached only for an array with at least one bad entry. For a list of ints, [1,"x",3] leaves
    // {1,3} and the note says 1 of 3 was lost.
    out.clear();
    for (const auto& e : v) {
        T item{};
        if (ReadValue(e, item)) out.push_back(std::move(item));
    }
    repairs.push_back(std::string("field \"") + key + "\" lost " +
                      std::to_string(v.size() - out.size()) + " of its " +
                      std::to_string(v.size()) + " entries that do not read");
}

}  // namespace

nlohmann::ordered_json PlayerDataJson::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
// The member's name becomes the stored key, so renaming a field makes records already written read
// as if it were absent.
#define TW_WRITE_FIELD(name) j[#name] = name;
    TW_PLAYER_DATA_FIELDS(TW_WRITE_FIELD)
#undef TW_WRITE_FIELD
    return j;
}

std::string PlayerDataJson::ToText() const {
    return ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<PlayerDataJson> PlayerDataJson::FromJson(const nlohmann::json& j,
                                                       std::string* error) {
    if (!j.is_object()) {
        if (error) *error = "the record is not a JSON object";
        return std::nullopt;
    }
    PlayerDataJson d;
#define TW_READ_FIELD(name) \
    if (!ReadField(j, #name, d.name, error)) return std::nullopt;
    TW_PLAYER_DATA_FIELDS(TW_READ_FIELD)
#undef TW_READ_FIELD
    return d;
}

PlayerDataJson PlayerDataJson::Repaired(const nlohmann::json& object,
                                        const PlayerDataJson& defaults,
                                        std::vector<std::string>& repairs) {
    PlayerDataJson d;
// Overload resolution picks the list version of RepairField for vector fields and the single-value
// one for the rest.
#define TW_REPAIR_FIELD(name) RepairField(object, #name, d.name, defaults.name, repairs);
    TW_PLAYER_DATA_FIELDS(TW_REPAIR_FIELD)
#undef TW_REPAIR_FIELD
    return d;
}

}  // namespace tw
