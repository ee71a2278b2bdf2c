// Any text through the fast JSON reader: what it reads must be what nlohmann reads, value and
// number types alike, and what it refuses as too deep must really nest that deep.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/JsonReader.h"

namespace {
bool Same(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !Same(*ia, *ib)) return false;
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::Text(data, size));
    constexpr std::size_t kDepth = 8;
    nlohmann::json out;
    switch (engine::JsonReader::Read(text, kDepth, out)) {
        case engine::JsonReader::Result::Read: {
            auto want = nlohmann::json::parse(text, nullptr, false);
            if (want.is_discarded() || !Same(out, want)) __builtin_trap();
            break;
        }
        case engine::JsonReader::Result::TooDeep:
            if (engine::JsonNesting::Depth(text) <= kDepth) __builtin_trap();
            break;
        case engine::JsonReader::Result::LeftToNlohmann:
            break;
    }
    return 0;
}
