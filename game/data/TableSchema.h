#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "game/data/TableColumn.h"

namespace tw {

// The description of one column-oriented table of "Config/": its file, the column that counts
// the rows, whether that column is a key (a value met twice keeps its first row), and every
// column a row reads. The loader and the validator both read a table through it.
template <typename Row>
class TableSchema {
  public:
    TableSchema(std::string table_, std::string keyColumn_, bool keyed_,
                std::initializer_list<TableColumn<Row>> columns_)
        : table(std::move(table_)),
          keyColumn(std::move(keyColumn_)),
          keyed(keyed_),
          columns(columns_) {}

    std::string table;      // bare name ("weapon_list")
    std::string keyColumn;  // the first column of columns when keyed, an int field
    bool keyed;
    std::vector<TableColumn<Row>> columns;
};

}  // namespace tw
