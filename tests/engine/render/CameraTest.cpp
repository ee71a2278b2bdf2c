/*
 * Checks how a camera maps between screen pixels and world units, and which camera counts as the
 * main one. The first test runs once per screen size: the fixture sets the shared Screen, the test
 * sizes the camera from the same width and height, and known corners and the centre are compared
 * before a round trip with a moved camera. The second test works on a Runtime of its own and
 * switches cameras off one by one.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

struct ScreenCase {
    int width, height;
};

class CameraOnScreens : public ::testing::TestWithParam<ScreenCase> {
  protected:
    void SetUp() override { Screen::SetSize(GetParam().width, GetParam().height); }
    // Screen's size is static and outlives the test, so it is put back for the tests that follow.
    void TearDown() override { Screen::SetSize(1080, 1920); }
    Runtime runtime;
};

// The game sizes the camera so that the width always shows 10.8 units.
TEST_P(CameraOnScreens, ConvertsBetweenScreenAndWorld) {
    const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
    auto& go = GameObject::Create("Main Camera");
    auto& cam = go.AddComponent<Camera>();
    // For 1536x2048 this gives (4/3) / (16/9) * 9.6 = 7.2, and 2 * 7.2 * 0.75 is again 10.8 units.
    cam.orthographicSize = (h / w) / (16.f / 9.f) * 9.6f;
    EXPECT_NEAR(cam.WorldWidth(), 10.8f, 1e-4f);

    Vector3 topLeft = cam.ScreenToWorld({0, 0});
    EXPECT_NEAR(topLeft.x, -5.4f, 1e-4f);
    EXPECT_NEAR(topLeft.y, cam.orthographicSize, 1e-4f);
    Vector3 bottomRight = cam.ScreenToWorld({w, h});
    EXPECT_NEAR(bottomRight.x, 5.4f, 1e-4f);
    EXPECT_NEAR(bottomRight.y, -cam.orthographicSize, 1e-4f);

    Vector2 centre = cam.WorldToScreen({0, 0, 0});
    EXPECT_NEAR(centre.x, w / 2, 1e-3f);
    EXPECT_NEAR(centre.y, h / 2, 1e-3f);
    Vector2 right = cam.WorldToViewport({5.4f, 0, 0});
    EXPECT_NEAR(right.x, 1.f, 1e-5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-5f);

    // A moved camera shifts everything, and the two conversions undo each other.
    go.transform.SetPosition({1.5f, -2.f, -10.f});
    Vector3 p{0.7f, 3.1f, 0};
    Vector3 back = cam.ScreenToWorld(cam.WorldToScreen(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
    EXPECT_NEAR(cam.WorldToViewport({1.5f, -2.f, 0}).x, 0.5f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CameraOnScreens,
                         ::testing::Values(ScreenCase{1080, 1920}, ScreenCase{540, 960},
                                           ScreenCase{1536, 2048}, ScreenCase{1125, 2436},
                                           ScreenCase{720, 1280}));

TEST(Camera, MainIsTheFirstActiveEnabledCamera) {
    Runtime runtime;
    EXPECT_EQ(Camera::main(), nullptr);
    auto& a = GameObject::Create("A").AddComponent<Camera>();
    auto& b = GameObject::Create("B").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &a);
    // Deactivating the object and disabling the component each take a camera out of the choice.
    a.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &b);
    b.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine
