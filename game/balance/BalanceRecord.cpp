/*
 * Writes and reads back the text record of a balance run, and computes the data fingerprint stored
 * in it. Write puts one key and one value on a line, and Read takes the same keys in whatever
 * order they come. DataFingerprint chains the names and texts of the config tables and piece
 * templates through one running 64-bit hash, so the order in which they are fed is part of the
 * result.
 */
#include "game/balance/BalanceRecord.h"

#include <iomanip>
#include <set>
#include <sstream>

#include "engine/assets/DataError.h"
#include "engine/assets/Resources.h"
#include "game/data/TableLoader.h"
#include "game/data/Tables.h"

namespace tw {

namespace {
// With digits left at -1 the stream's default format is used, which suits whole numbers. Skills
// pass 2, so 0.5 and 0.7 become "0.50,0.70".
template <typename T>
std::string Join(const std::vector<T>& values, int digits = -1) {
    std::ostringstream out;
    if (digits >= 0) out << std::fixed << std::setprecision(digits);
    for (size_t i = 0; i < values.size(); ++i) out << (i ? "," : "") << values[i];
    return out.str();
}

// FNV-1a: xor in a byte, then multiply by the 64-bit FNV prime. The hash is passed by reference so
// that one call carries on from the last.
void Hash(std::uint64_t& h, const std::string& text) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    // The length too, so that moving text between two entries changes the hash.
    h ^= text.size();
    h *= 0x100000001B3ull;
}
}  // namespace

// The output folder and worker count are left out, as neither changes which attempts PlanJobs
// lists. Read splits a line at white space, so a value must stay one word.
void BalanceRecord::Write(std::ostream& out) const {
    const auto& s = settings;
    out << "runs " << s.runs << "\nskills " << Join(s.skills, 2) << "\nseed " << s.seed
        << "\nlevels " << s.firstLevel << "-" << s.lastLevel << "\nweapons " << Join(s.weapons)
        << "\ndata " << fingerprint << "\n";
}

// Blank lines are skipped, an unknown key is ignored, and a repeated key overwrites the earlier
// value. Settings the record does not hold keep their defaults.
std::optional<BalanceRecord> BalanceRecord::Read(std::istream& in, std::string& error) {
    BalanceRecord r;
    std::string line;
    std::set<std::string> seen;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream cells(line);
        std::string key, value;
        cells >> key >> value;
        seen.insert(key);
        auto list = [&](auto& out) {
            // Clears first because the skills start out with default values that would otherwise
            // stay in front of the ones read.
            out.clear();
            std::stringstream parts(value);
            std::string cell;
            while (std::getline(parts, cell, ',')) {
                std::istringstream one(cell);
                typename std::decay_t<decltype(out)>::value_type v{};
                if (!(one >> v)) return false;
                out.push_back(v);
            }
            return true;
        };
        bool ok = true;
        if (key == "runs")
            ok = static_cast<bool>(std::istringstream(value) >> r.settings.runs);
        else if (key == "skills")
            ok = list(r.settings.skills);
        else if (key == "seed")
            ok = static_cast<bool>(std::istringstream(value) >> r.settings.seed);
        else if (key == "levels")
            ok = std::sscanf(value.c_str(), "%d-%d", &r.settings.firstLevel,
                             &r.settings.lastLevel) == 2;
        else if (key == "weapons")
            ok = list(r.settings.weapons);
        else if (key == "data")
            r.fingerprint = value;
        if (!ok) {
            error = "'" + line + "' does not read";
            return std::nullopt;
        }
    }
    // A key that is absent would leave a default standing in for what was really run, so the
    // record is refused instead.
    for (const char* key : {"runs", "skills", "seed", "levels", "weapons", "data"})
        if (!seen.count(key)) {
            error = std::string("no '") + key + "' line";
            return std::nullopt;
        }
    return r;
}

std::string BalanceRecord::DataFingerprint() {
    std::uint64_t h = 0xCBF29CE484222325ull;
    engine::DataErrors faults;
    // A set, so a piece named by several levels is hashed once and in sorted order, whatever the
    // order of the rows.
    std::set<std::string> pieces;
    for (const auto& row : TableLoader::Load(Tables::LevelList(), faults)) {
        std::stringstream names(row.value.pieces);
        std::string name;
        while (std::getline(names, name, ','))
            if (!name.empty()) pieces.insert(name);
    }
    for (const char* table :
         {"level_list", "fruit_list", "skill_list", "weapon_list", "game_config"}) {
        Hash(h, table);
        // A text that does not load counts as empty; the name hashed before it still marks its
        // place.
        Hash(h, engine::Resources::LoadText(std::string("Config/") + table).value_or(""));
    }
    for (const auto& piece : pieces) {
        Hash(h, piece);
        Hash(h, engine::Resources::LoadText("Prefab/pieces/" + piece).value_or(""));
    }
    std::ostringstream out;
    // Padded to the full 16 digits of a 64-bit number, so 0x1f gives fourteen zeros and then 1f.
    out << std::hex << std::setw(16) << std::setfill('0') << h;
    return out.str();
}

}  // namespace tw
