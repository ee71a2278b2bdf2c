#pragma once

#include <cstddef>

namespace tw {

// A row that read: its place in the file (for JSON pointers) and its values.
template <typename Row>
struct TableRow {
    std::size_t row = 0;
    Row value;
};

}  // namespace tw
