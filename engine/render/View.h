#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// An orthographic view of the world onto a screen of pixels (origin top left, y down).
// At the reference screen of 1080×1920 with a half height of 9.6, 10.8 units span the width.
struct View {
    Vector2 center;                 // world point at the middle of the screen
    float orthographicSize = 9.6f;  // half the visible height in world units
    int width = 1080, height = 1920;

    float PixelsPerUnit() const { return height / (2 * orthographicSize); }
    Vector2 WorldToScreen(const Vector3& w) const {
        float ppu = PixelsPerUnit();
        return {(w.x - center.x) * ppu + width * 0.5f, height * 0.5f - (w.y - center.y) * ppu};
    }
    Vector3 ScreenToWorld(const Vector2& s) const {
        float ppu = PixelsPerUnit();
        return {(s.x - width * 0.5f) / ppu + center.x, (height * 0.5f - s.y) / ppu + center.y, 0};
    }
    // 0..1 across the screen, (0, 0) at the top left like screen pixels.
    Vector2 WorldToViewport(const Vector3& w) const {
        Vector2 s = WorldToScreen(w);
        return {s.x / width, s.y / height};
    }
};

}  // namespace engine
