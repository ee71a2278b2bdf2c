/*
 * Compares Quaternion::Euler with the product of three single-axis rotations, y times x times z,
 * for every triple from a list of angles.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Quaternion.h"

using namespace engine;

// Turning about one axis skips work, never changes a bit of the result.
TEST(QuaternionTest, EulerTurnsMatchTheComposedAxisRotationsToTheBit) {
    const float angles[] = {0.f, -0.f, 1e-7f, -1e-7f, 30.f, -45.5f, 90.f, 180.f, 359.99f, 720.f};
    for (float x : angles)
        for (float y : angles)
            for (float z : angles) {
                Quaternion fast = Quaternion::Euler({x, y, z});
                Quaternion composed = Quaternion::AngleAxis(y, {0, 1, 0}) *
                                      Quaternion::AngleAxis(x, {1, 0, 0}) *
                                      Quaternion::AngleAxis(z, {0, 0, 1});
                // Compares bytes because 0.f and -0.f are equal as floats but differ in the sign
                // bit, which == would let through.
                EXPECT_EQ(std::memcmp(&fast, &composed, sizeof fast), 0)
                    << x << " " << y << " " << z;
            }
}
