/*
 * Gives tween tests a runtime of their own and steps it by a fixed sixtieth of a second, so a span
 * in seconds becomes a frame count.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

// A world on the stack stepped at 60 frames a second.
struct TweenFixture : ::testing::Test {
    static constexpr double kFrame = 1 / 60.0;
    engine::Runtime rt;

    // Thirty calls advance 0.5 s; realDelta goes unchanged to each Step.
    void Frames(int n, double realDelta = -1) {
        for (int i = 0; i < n; ++i) rt.Step(kFrame, realDelta);
    }
    engine::TweenManager& Manager() { return rt.Module<engine::TweenManager>(); }
};

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
