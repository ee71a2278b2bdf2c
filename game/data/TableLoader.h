#pragma once

#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/assets/DataError.h"
#include "engine/assets/Resources.h"
#include "game/data/ConfigTable.h"
#include "game/data/TableRow.h"
#include "game/data/TableSchema.h"

namespace tw {

// Reads any table described by a TableSchema: every row whose cells all read, in file order.
// Faults (file, JSON pointer, column) go to the error list as they are met; a row with a
// cell that does not read is left out, and in a keyed table a key met twice keeps its first.
class TableLoader {
  public:
    template <typename Row>
    static std::vector<TableRow<Row>> Load(const TableSchema<Row>& schema,
                                           engine::DataErrors& faults) {
        ConfigTable t(schema.table, Text(schema.table), faults);
        std::vector<TableRow<Row>> rows;
        std::set<int> keys;
        const std::size_t n = t.Rows(schema.keyColumn);
        for (std::size_t i = 0; i < n; ++i) {
            TableRow<Row> r{i, Row{}};
            bool ok = true;
            for (const auto& column : schema.columns)
                ok &= std::visit([&](auto field) { return t.Read(column.name, i, r.value.*field); },
                                 column.field);
            if (!ok) continue;
            if (schema.keyed) {
                const int key = r.value.*std::get<int Row::*>(schema.columns.front().field);
                if (!keys.insert(key).second) {
                    t.Fault("/" + schema.keyColumn + "/" + std::to_string(i), schema.keyColumn,
                            std::to_string(key) + " appears twice; the first row is kept");
                    continue;
                }
            }
            rows.push_back(std::move(r));
        }
        return rows;
    }

    // A keyed table by its key.
    template <typename Row>
    static std::map<int, Row> LoadKeyed(const TableSchema<Row>& schema,
                                        engine::DataErrors& faults) {
        std::map<int, Row> out;
        const auto key = std::get<int Row::*>(schema.columns.front().field);
        for (auto& r : Load(schema, faults)) out.emplace(r.value.*key, std::move(r.value));
        return out;
    }

    // The text of "Config/<table>.json", "" when absent.
    static std::string Text(const std::string& table) {
        return engine::Resources::LoadText("Config/" + table).value_or("");
    }
};

}  // namespace tw
