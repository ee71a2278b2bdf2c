#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/assets/DataError.h"
#include "engine/core/Color.h"

namespace tw {

// Reads one column-oriented table (an object of equal-length arrays) by row and column. Numbers
// convert both ways: a fraction is accepted in a float column and truncated toward zero in a
// whole-number column. Each fault is reported once per column, naming the file and the key;
// a row with a missing or unusable value is the caller's to leave out.
class ConfigTable {
  public:
    // name is the bare table name ("weapon_list"); text its content ("" = no such file).
    // Faults name the file "Config/<name>.json".
    ConfigTable(const std::string& name, const std::string& text, engine::DataErrors& faults);

    bool IsObject() const { return json.is_object(); }
    const nlohmann::json& Json() const { return json; }
    const std::string& File() const { return file; }

    // The number of rows: the length of keyColumn (0 when it is unusable). Later reads compare
    // every column's length with it.
    std::size_t Rows(const std::string& keyColumn);

    // False (reported) when the column, or its value at row, is missing or of the wrong kind.
    bool Read(const std::string& column, std::size_t row, int& out);
    bool Read(const std::string& column, std::size_t row, float& out);
    bool Read(const std::string& column, std::size_t row, std::string& out);
    // An "r,g,b" text (0 to 255 each): a text that does not read as one is reported and
    // gives white, so that the row is kept.
    bool Read(const std::string& column, std::size_t row, engine::Color& out);

    void Fault(const std::string& path, const std::string& key, const std::string& message);

    // A whole number from a JSON number: truncated toward zero; false out of 32-bit range.
    static bool ToInt(const nlohmann::json& v, int& out);
    // "r,g,b" with three plain decimal numbers from 0 to 255; false otherwise.
    static bool ParseColor(const std::string& text, engine::Color& out);

  private:
    const nlohmann::json* Cell(const std::string& column, std::size_t row);
    // Reports once per column and kind of fault.
    void FaultOnce(const std::string& column, const std::string& kind, const std::string& path,
                   const std::string& message);

    std::string file;
    nlohmann::json json;
    engine::DataErrors& faults;
    std::size_t rows = 0;
    std::set<std::string> reported;
};

}  // namespace tw
