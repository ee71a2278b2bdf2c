// Deep comparison of JSON values for the fast reader's tests and its fuzz program.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>

namespace test_support {

// Equal values of equal types throughout (== takes 1 and 1u and 1.0 for the same), keys in the
// same order.
inline bool SameJson(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !SameJson(*ia, *ib)) return false;
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameJson(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

}  // namespace test_support
