#pragma once

#include <string>
#include <variant>

#include "engine/core/Color.h"

namespace tw {

// One column of a table: its name in the file and the field of the row it fills. The field's
// type says how the cell reads: a whole number, a number, a text, or an "r,g,b" colour.
template <typename Row>
class TableColumn {
  public:
    using Field = std::variant<int Row::*, float Row::*, std::string Row::*, engine::Color Row::*>;

    template <typename Member>
    TableColumn(const char* name_, Member Row::*field_) : name(name_), field(field_) {}

    std::string name;
    Field field;
};

}  // namespace tw
