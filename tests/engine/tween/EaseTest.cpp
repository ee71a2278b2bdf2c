/*
 * Checks the easing functions, which turn a fraction of elapsed time into a fraction of progress,
 * and the mapping between eases and their names. The tests that loop over kAll hold for each ease
 * listed there, while the others pin down single values and the overshoot of particular curves.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Written out by hand, so a new ease is covered by the loops below once it is added here.
constexpr Ease kAll[] = {
    Ease::Linear,      Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,     Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,  Ease::InOutCubic,
    Ease::InQuart,     Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,   Ease::OutQuint,
    Ease::InOutQuint,  Ease::InExpo,     Ease::OutExpo,      Ease::InOutExpo, Ease::InCirc,
    Ease::OutCirc,     Ease::InOutCirc,  Ease::InBack,       Ease::OutBack,   Ease::InOutBack,
    Ease::InElastic,   Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

}  // namespace

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease e : kAll) {
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_NEAR(EaseValue(e, 0), 0, 1e-5);
        EXPECT_NEAR(EaseValue(e, 1), 1, 1e-5);
        // Outside 0..1 the fraction is clamped.
        EXPECT_NEAR(EaseValue(e, -0.5f), 0, 1e-5);
        // Without clamping, InQuad would give 2.25 at 1.5.
        EXPECT_NEAR(EaseValue(e, 1.5f), 1, 1e-5);
    }
}

TEST(EaseTest, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The values follow from the usual formulas: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and
    // OutExpo at 0.5 is 1 - 2^-5 = 0.96875. In and Out forms mirror each other, so InBounce is 1 -
    // 0.765625 = 0.234375. Back and elastic curves may leave the range 0..1 on the way.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 0.2928932f},   {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InCirc, 0.5f, 0.1339746f},   {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5);
    }
}

TEST(EaseTest, BackOvershootsAndBounceStaysInRange) {
    // Each extreme starts at the opposite end of the range, so the first sample already replaces
    // or matches it.
    float lowest = 1, highest = 0, bounceMin = 1, bounceMax = 0;
    for (int i = 0; i <= 100; ++i) {
        float t = i / 100.0f;
        lowest = std::min(lowest, EaseValue(Ease::InBack, t));
        highest = std::max(highest, EaseValue(Ease::OutBack, t));
        bounceMin = std::min(bounceMin, EaseValue(Ease::OutBounce, t));
        bounceMax = std::max(bounceMax, EaseValue(Ease::OutBounce, t));
    }
    // The back curves pass their ends by about a tenth; 101 samples come close enough to that peak
    // to exceed 0.09.
    EXPECT_LT(lowest, -0.09f);
    EXPECT_GT(highest, 1.09f);
    EXPECT_GE(bounceMin, 0);
    EXPECT_LE(bounceMax, 1.0001f);
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesFallBack) {
    for (Ease e : kAll) {
        bool known = false;
        // For Linear the fallback equals the right answer, so the flag is what proves that the
        // name was found.
        EXPECT_EQ(EaseFromName(EaseName(e), Ease::Linear, &known), e);
        EXPECT_TRUE(known);
    }
    // Starts as true, so the check below fails unless the call itself clears the flag.
    bool known = true;
    EXPECT_EQ(EaseFromName("OutWobble", Ease::OutQuad, &known), Ease::OutQuad);
    EXPECT_FALSE(known);
    // Names are case-sensitive: the lower-case spelling yields the fallback Linear, not OutQuad.
    EXPECT_EQ(EaseFromName("outquad", Ease::Linear, &known), Ease::Linear);
    EXPECT_FALSE(known);
}
