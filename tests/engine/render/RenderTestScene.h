/*
 * Gives render tests a fixed little world and the tools to look at it. SetUp points the resource
 * loader at the fixtures, registers the render components, attaches an offscreen device to the
 * render system and then creates the camera. A test adds sprites with AddSprite, takes a picture
 * with Frame and probes it with At and Near. TearDown restores the default resource roots and
 * clears the cache, since both are shared beyond one test.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

// A small offscreen world for drawing checks: 108×192 pixels with the camera at the origin
// showing 9.6 units above and below, so one world unit is 10 pixels and the origin is at
// pixel (54, 96).
class RenderTestScene : public ::testing::Test {
  protected:
    static constexpr int kWidth = 108, kHeight = 192;

    void SetUp() override {
        engine::Resources::SetRoots({std::string(TW_FIXTURES_DIR) + "/render"});
        engine::Resources::ClearCache();
        engine::RegisterRenderComponents();
        device = engine::RenderDevice::CreateOffscreen(kWidth, kHeight);
        // A fatal failure here ends SetUp and keeps the test body from running without a device.
        ASSERT_TRUE(device);
        runtime.Module<engine::RenderSystem>().Attach(device.get());
        auto& cam = engine::GameObject::Create("Main Camera");
        camera = &cam.AddComponent<engine::Camera>();
        camera->backgroundColor = engine::Color::FromBytes(10, 20, 30);
    }
    void TearDown() override {
        engine::Resources::SetRoots(engine::Resources::DefaultRoots());
        engine::Resources::ClearCache();
    }

    // The position is local: relative to the parent if one is given.
    engine::SpriteRenderer& AddSprite(const std::string& sprite, engine::Vector3 pos = {},
                                      engine::GameObject* parent = nullptr) {
        auto& go = engine::GameObject::Create(sprite, parent);
        go.transform.SetLocalPosition(pos);
        auto& r = go.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(sprite);
        return r;
    }

    engine::Image Frame() {
        runtime.Step(1.0 / 60.0);
        engine::Image img;
        // A failed read is reported but does not stop the test; img is returned as it is.
        EXPECT_TRUE(device->ReadPixels(img));
        return img;
    }

    // The pixel under a world point.
    static engine::Image::Pixel At(const engine::Image& img, float wx, float wy) {
        // World y points up and rows count down, so y is subtracted: (0.5, -4) gives pixel (59,
        // 136).
        int x = static_cast<int>(kWidth / 2 + wx * 10), y = static_cast<int>(kHeight / 2 - wy * 10);
        return img.At(x, y);
    }

    static ::testing::AssertionResult Near(engine::Image::Pixel p, int r, int g, int b,
                                           int tolerance = 12) {
        if (std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
            std::abs(p.b - b) <= tolerance)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "pixel (" << int(p.r) << "," << int(p.g) << "," << int(p.b) << ") is not (" << r
               << "," << g << "," << b << ")";
    }

    engine::Runtime runtime;
    std::unique_ptr<engine::RenderDevice> device;
    engine::Camera* camera = nullptr;
};
