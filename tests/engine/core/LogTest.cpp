/*
 * Checks that one Write call joins its arguments, text and numbers alike, into a single line for
 * the installed sink.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Log, SinkReceivesWholeLinesAndCanBeRestored) {
    std::vector<std::string> lines;
    // The sink captures a local vector by reference, so the previous sink has to go back before
    // the test ends.
    auto old = engine::Log::SetSink([&](std::string_view l) { lines.emplace_back(l); });
    engine::Log::Write("AdStatusListen: ", 3, "#", 1);
    engine::Log::SetSink(std::move(old));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "AdStatusListen: 3#1");
}
