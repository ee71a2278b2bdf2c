#include "engine/core/Random.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(Random, ReversedIntRangeDrawsFromTheOtherSide) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(r.Range(-12, -16));
    EXPECT_EQ(seen, (std::set<int>{-15, -14, -13, -12}));
}

TEST(Random, SameSeedSameSequenceAndWeightsAreRespected) {
    Random a(9), b(9);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(a.NextU32(), b.NextU32());
    Random w(1);
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 30000; ++i) counts[w.WeightedIndex({1, 0, 2})]++;
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(counts[2] / double(counts[0]), 2.0, 0.15);
    EXPECT_EQ(w.WeightedIndex({0, 0}), -1);
}
