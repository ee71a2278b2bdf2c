/*
 * Checks that JSON parsing with a nesting limit accepts text exactly at the limit and refuses one
 * level more, while malformed text still raises nlohmann's own parse error. Accepted text is
 * compared with what nlohmann::json::parse gives for it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/JsonNesting.h"

using namespace engine;

TEST(JsonNestingTest, SaneParsingRefusesDepthInOnePassAndKeepsParseErrors) {
    auto nested = [](std::size_t depth) {
        return std::string(depth, '[') + "1" + std::string(depth, ']');
    };
    nlohmann::json j;
    ASSERT_TRUE(JsonNesting::ParseSane(nested(JsonNesting::kSaneDepth), j));
    EXPECT_EQ(j, nlohmann::json::parse(nested(JsonNesting::kSaneDepth)));
    // A refusal must leave the output value alone, so it starts with something the nested text
    // could not produce.
    nlohmann::json untouched = 7;
    EXPECT_FALSE(JsonNesting::ParseSane(nested(JsonNesting::kSaneDepth + 1), untouched));
    EXPECT_EQ(untouched, 7);
    // Objects count as arrays do, and strings full of brackets do not count.
    std::string objects = R"({"a":"[[[[{{{{"})";
    // The innermost object is already one level, so counting from 1 ends at exactly kSaneDepth
    // levels; the extra wrapper in the refusal check below adds the one too many.
    for (std::size_t i = 1; i < JsonNesting::kSaneDepth; ++i) objects = R"({"k":)" + objects + "}";
    ASSERT_TRUE(JsonNesting::ParseSane(objects, j));
    EXPECT_FALSE(JsonNesting::ParseSane(R"({"k":)" + objects + "}", j));
    const std::string doc = R"({"name":"n","pos":[1.5,-2,3e2],"on":true,"none":null})";
    ASSERT_TRUE(JsonNesting::ParseSane(doc, j));
    EXPECT_EQ(j, nlohmann::json::parse(doc));
    EXPECT_THROW(JsonNesting::ParseSane(R"({"a":)", j), nlohmann::json::parse_error);
}
