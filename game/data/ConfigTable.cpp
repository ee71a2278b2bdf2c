/*
 * Turns the text of one configuration table into JSON and reads typed cells from it by column and
 * row. A table is an object of column arrays; Rows must be called first, because its key column
 * sets the row count that Cell checks the other columns against. Each Read goes through Cell and
 * answers false when the row has no usable value, so that the caller can leave the row out. Faults
 * go to the caller's list, and column faults are reported once per kind rather than for each row.
 */
#include "game/data/ConfigTable.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/core/JsonNesting.h"
#include "engine/core/JsonReader.h"

namespace tw {

ConfigTable::ConfigTable(const std::string& name, const std::string& text,
                         engine::DataErrors& faults_)
    : file("Config/" + name + ".json"), faults(faults_) {
    // After an early return there is no object to read, so Rows gives 0 and Cell gives null
    // without reporting the same file again.
    if (text.empty()) {
        faults.Add(file, "", "", "missing or empty file");
        return;
    }
    if (!engine::JsonNesting::Sane(text)) {
        faults.Add(
            file, "", "",
            "nests deeper than " + std::to_string(engine::JsonNesting::kSaneDepth) + " levels");
        return;
    }
    // Our tables are plain JSON, which the engine's reader takes at a third of the parser's
    // cost, to the same value; anything else the parser reads and judges as before.
    if (engine::JsonReader::Read(text, engine::JsonNesting::kSaneDepth, json) !=
        engine::JsonReader::Result::Read)
        json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        json = nullptr;
        faults.Add(file, "", "", "not valid JSON");
        return;
    }
    if (!json.is_object()) faults.Add(file, "", "", "not a JSON object");
}

void ConfigTable::Fault(const std::string& path, const std::string& key,
                        const std::string& message) {
    faults.Add(file, path, key, message);
}

void ConfigTable::FaultOnce(const std::string& column, const std::string& kind,
                            const std::string& path, const std::string& message) {
    // The line break keeps column and kind apart in the joined key. Only the first row at fault
    // gets into the path, so 100 bad cells of one column give one entry.
    if (!reported.insert(column + "\n" + kind).second) return;
    Fault(path, column, message);
}

std::size_t ConfigTable::Rows(const std::string& keyColumn) {
    rows = 0;
    if (!IsObject()) return 0;
    auto it = json.find(keyColumn);
    if (it == json.end() || !it->is_array()) {
        FaultOnce(keyColumn, "column", "/" + keyColumn,
                  it == json.end() ? "missing column" : "not an array");
        return 0;
    }
    rows = it->size();
    return rows;
}

const nlohmann::json* ConfigTable::Cell(const std::string& column, std::size_t row) {
    if (!IsObject()) return nullptr;
    auto it = json.find(column);
    if (it == json.end() || !it->is_array()) {
        FaultOnce(column, "column", "/" + column,
                  it == json.end() ? "missing column" : "not an array");
        return nullptr;
    }
    // A wrong length does not discard the column: with 8 values for 10 rows, rows 0 to 7 still
    // read and rows 8 and 9 give null. The returned pointer leads into json, so it must not
    // outlive the table.
    if (it->size() != rows)
        FaultOnce(column, "length", "/" + column,
                  "has " + std::to_string(it->size()) + " values for " + std::to_string(rows) +
                      " rows; rows without a value are left out");
    if (row >= it->size()) return nullptr;
    return &(*it)[row];
}

// out is written only on success, so a caller's default survives a failure. Unsigned is tested
// first because the JSON library also counts unsigned numbers as integers, and a huge one would
// wrap in the signed branch.
bool ConfigTable::ToInt(const nlohmann::json& v, int& out) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(kMax)) return false;
        out = static_cast<int>(u);
        return true;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i < kMin || i > kMax) return false;
        out = static_cast<int>(i);
        return true;
    }
    if (v.is_number_float()) {
        // Fractions are cut towards zero: 2.9 gives 2 and -2.9 gives -2. The negated test below
        // also refuses NaN, for which both comparisons are false.
        const double d = std::trunc(v.get<double>());
        if (!(d >= kMin && d <= kMax)) return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

bool ConfigTable::Read(const std::string& column, std::size_t row, int& out) {
    const auto* v = Cell(column, row);
    // Cell has already reported a missing column or a wrong length, so nothing is added here.
    if (!v) return false;
    if (ToInt(*v, out)) return true;
    FaultOnce(column, "kind", "/" + column + "/" + std::to_string(row),
              v->is_number() ? "a number out of range; its rows are left out"
                             : "a value that is not a number; its rows are left out");
    return false;
}

bool ConfigTable::Read(const std::string& column, std::size_t row, float& out) {
    const auto* v = Cell(column, row);
    if (!v) return false;
    if (v->is_number()) {
        out = v->get<float>();
        return true;
    }
    FaultOnce(column, "kind", "/" + column + "/" + std::to_string(row),
              "a value that is not a number; its rows are left out");
    return false;
}

bool ConfigTable::Read(const std::string& column, std::size_t row, std::string& out) {
    const auto* v = Cell(column, row);
    if (!v) return false;
    if (v->is_string()) {
        out = v->get<std::string>();
        return true;
    }
    FaultOnce(column, "kind", "/" + column + "/" + std::to_string(row),
              "a value that is not a text; its rows are left out");
    return false;
}

bool ConfigTable::Read(const std::string& column, std::size_t row, engine::Color& out) {
    std::string text;
    if (!Read(column, row, text)) return false;
    if (ParseColor(text, out)) return true;
    // Text that is no colour keeps its row and turns white, while a missing or non-text cell has
    // already returned false above and drops the row.
    out = engine::Color::White();
    FaultOnce(column, "colour", "/" + column + "/" + std::to_string(row),
              "\"" + text + "\" is not three comma-separated numbers from 0 to 255; white is used");
    return true;
}

// out is written only when all three parts pass: "255, 128,0" gives 1, about 0.502 and 0.
bool ConfigTable::ParseColor(const std::string& text, engine::Color& out) {
    float rgb[3];
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const auto comma = text.find(',', start);
        // The first two parts need a comma after them and the third must have none, so "1,2" fails
        // at its second part and "1,2,3,4" at its third.
        if ((i < 2) == (comma == std::string::npos)) return false;
        std::string part = text.substr(start, comma == std::string::npos ? comma : comma - start);
        start = comma + 1;
        const auto first = part.find_first_not_of(' ');
        const auto last = part.find_last_not_of(' ');
        if (first == std::string::npos) return false;
        part = part.substr(first, last - first + 1);
        // Plain decimals only: strtof alone would take "0x1f", "inf" or "1e2".
        if (part.find_first_not_of("0123456789.") != std::string::npos ||
            part.find_first_of("0123456789") == std::string::npos ||
            part.find('.') != part.rfind('.'))
            return false;
        rgb[i] = std::strtof(part.c_str(), nullptr);
        // Only the upper end needs a test, as a minus sign was refused with the other characters
        // above.
        if (rgb[i] > 255) return false;
    }
    out = engine::Color(rgb[0] / 255.f, rgb[1] / 255.f, rgb[2] / 255.f, 1.f);
    return true;
}

}  // namespace tw
