#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class RectTransform;

// The root of a UI tree, living in world space: its rectangle is the screen measured in
// reference units (1080 across when matching width), scaled by 0.01 so that the reference
// width spans the 10.8 world units the camera shows. World objects under it at scale 100
// appear at their world size.
class Canvas : public Component {
  public:
    static constexpr float kDefaultScale = 0.01f;

    Vector2 referenceResolution{1080, 1920};
    // 0 matches the reference width, 1 the reference height; values between blend the two
    // on a log scale.
    float matchWidthOrHeight = 0;
    float scale = kDefaultScale;  // world units per reference unit
    int sortingOrder = 0;         // canvases draw in this order, the highest on top

    void SetMatchHeight(bool matchHeight) { matchWidthOrHeight = matchHeight ? 1.f : 0.f; }
    bool MatchesHeight() const { return matchWidthOrHeight >= 0.5f; }

    // The canvas rectangle in reference units for a screen of pixels.
    static Vector2 SizeFor(const Vector2& reference, float match, int screenWidth,
                           int screenHeight);
    // The canvas rectangle for the current screen.
    Vector2 Size() const;
    // Screen pixels per reference unit.
    float ScaleFactor() const;

    // Runs the layout pass now (layout groups place rows added this frame, canvases resize).
    static void ForceUpdateCanvases();

    // Sizes the canvas rectangle and scale for the current screen (the layout pass calls it).
    void Apply();
    RectTransform& rectTransform();

    // Screen pixels (origin top left) to a world point on the canvas plane and back, through
    // the main camera (or, without one, as if the canvas filled the screen).
    Vector3 ScreenToWorld(const Vector2& screen) const;
    Vector2 WorldToScreen(const Vector3& world) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
