// Any text through the fast JSON reader: what it reads must be what nlohmann reads, value and
// number types alike, and what it refuses as too deep must really nest that deep.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/JsonReader.h"
#include "tests/engine/core/SameJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::Text(data, size));
    constexpr std::size_t kDepth = 8;
    nlohmann::json out;
    switch (engine::JsonReader::Read(text, kDepth, out)) {
        case engine::JsonReader::Result::Read: {
            auto want = nlohmann::json::parse(text, nullptr, false);
            if (want.is_discarded() || !test_support::SameJson(out, want)) __builtin_trap();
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
