/*
 * Checks the range conventions, repeatability and exact output of the random generator. The first
 * tests draw many values and look at bounds and proportions; the last compares with fixed numbers,
 * so it fails even on a change that leaves the distribution sound.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

using engine::Random;

TEST(Random, IntRangeExcludesUpperEndFloatRangeIncludesBoth) {
    Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(2, 4);
        ASSERT_TRUE(v == 2 || v == 3);
        seen.insert(v);
        float f = r.Range(0.8f, 2.f);
        ASSERT_GE(f, 0.8f);
        ASSERT_LE(f, 2.f);
    }
    // With two possible values, 2000 draws that miss one of them are as good as impossible, so
    // both must have turned up.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(Random, ReversedIntRangeDrawsFromTheOtherSide) {
    Random r(7);
    std::set<int> seen;
    // Reversed bounds keep their roles: the first, -12, can come up and the second, -16, cannot.
    for (int i = 0; i < 2000; ++i) seen.insert(r.Range(-12, -16));
    EXPECT_EQ(seen, (std::set<int>{-15, -14, -13, -12}));
}

TEST(Random, SameSeedSameSequenceAndWeightsAreRespected) {
    Random a(9), b(9);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(a.NextU32(), b.NextU32());
    Random w(1);
    int counts[3] = {0, 0, 0};
    // Weights 1, 0 and 2 should give about 10000, 0 and 20000 of the 30000 draws, hence the ratio
    // near 2 below. When the weights are all zero there is nothing to pick and the index is -1.
    for (int i = 0; i < 30000; ++i) counts[w.WeightedIndex({1, 0, 2})]++;
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(counts[2] / double(counts[0]), 2.0, 0.15);
    EXPECT_EQ(w.WeightedIndex({0, 0}), -1);
}

// The docs promise the same sequence on every platform and library version: any change to the
// generator (a rotation, a shift, the seeding) must show here.
TEST(Random, TheFixedSequenceOfTheDocsStaysTheSame) {
    const struct {
        std::uint64_t seed;
        std::uint32_t first[4];
    } cases[] = {
        {0, {1352222372u, 3624271020u, 3671851763u, 1647201753u}},
        {1, {1341504397u, 4105921379u, 1735190347u, 2242241045u}},
        {0x7A9E5EED, {1794983974u, 841075660u, 182408218u, 198860716u}},
    };
    for (const auto& c : cases) {
        Random r(c.seed);
        for (std::uint32_t expected : c.first) EXPECT_EQ(r.NextU32(), expected) << c.seed;
    }
    Random def;  // the default seed is 0x7A9E5EED
    EXPECT_EQ(def.NextU32(), 1794983974u);

    // The range conventions sit on the same sequence.
    Random r(42);
    // These calls carry on from the state the one before left behind, so adding, dropping or
    // reordering one changes the values expected after it.
    EXPECT_EQ(r.Range(0, 100), 9);
    EXPECT_EQ(r.Range(-5, 5), -4);
    EXPECT_EQ(r.Range(10, 0), 4);
    EXPECT_FLOAT_EQ(r.Range(0.f, 1.f), 0.323566884f);
    EXPECT_FLOAT_EQ(r.Value(), 0.470601767f);
    EXPECT_EQ(r.WeightedIndex({1, 2, 3}), 2);
    EXPECT_EQ(r.WeightedIndex({5, 0, 5}), 0);
}
