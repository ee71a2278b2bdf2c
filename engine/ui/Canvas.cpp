/*
 * Fits a canvas rectangle to the screen and converts points between screen pixels and the world.
 * SizeFor holds the arithmetic, Size feeds it the current screen, and Apply writes the result to
 * the object's RectTransform and the scale to its transform. While enabled, the canvas is
 * registered with UIModule.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModule.h"

namespace engine {

Vector2 Canvas::SizeFor(const Vector2& reference, float match, int w, int h) {
    // Keeps zero and negative values out of log2 and the divisions below.
    if (w <= 0 || h <= 0 || reference.x <= 0 || reference.y <= 0) return reference;
    float logW = std::log2(w / reference.x);
    float logH = std::log2(h / reference.y);
    // Blending logarithms lets twice as wide and half as tall cancel out at match 0.5. A 2160x1920
    // screen against 1080x1920 has logs 1 and 0, so the factor is 2^0.5, about 1.41, and the
    // canvas about 1527x1358 units.
    float factor = std::exp2(logW + (logH - logW) * match);
    return {w / factor, h / factor};
}

Vector2 Canvas::Size() const {
    return SizeFor(referenceResolution, matchWidthOrHeight, Screen::width(), Screen::height());
}

float Canvas::ScaleFactor() const {
    Vector2 s = Size();
    // SizeFor divides both axes by one factor, so the width ratio alone gives the scale.
    return s.x > 0 ? Screen::width() / s.x : 1.f;
}

RectTransform& Canvas::rectTransform() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    return rt ? *rt : gameObject().AddComponent<RectTransform>();
}

void Canvas::Apply() {
    RectTransform& rt = rectTransform();
    Vector2 size = Size();
    if (rt.AnchorMin() != Vector2{0.5f, 0.5f} || rt.AnchorMax() != Vector2{0.5f, 0.5f})
        rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    if (rt.Pivot() != Vector2{0.5f, 0.5f}) rt.SetPivot({0.5f, 0.5f});
    if (rt.SizeDelta() != size) rt.SetSizeDelta(size);
    Vector3 s{scale, scale, scale};
    if (transform().LocalScale() != s) transform().SetLocalScale(s);
}

Vector3 Canvas::ScreenToWorld(const Vector2& screen) const {
    // Through the camera when there is one, so hits agree with what is drawn.
    if (Camera* cam = Camera::main()) {
        Vector3 w = cam->ScreenToWorld(screen);
        w.z = transform().Position().z;
        return w;
    }
    Vector2 size = Size();
    int w = Screen::width(), h = Screen::height();
    // Pixel y grows downwards and local y upwards, hence the flipped sign: pixel (0, 0) on a
    // 1080x1920 canvas becomes (-540, 960).
    Vector3 local{(screen.x / w - 0.5f) * size.x, (0.5f - screen.y / h) * size.y, 0};
    return transform().TransformPoint(local);
}

Vector2 Canvas::WorldToScreen(const Vector3& world) const {
    if (Camera* cam = Camera::main()) return cam->WorldToScreen(world);
    Vector2 size = Size();
    Vector3 local = transform().InverseTransformPoint(world);
    return {(local.x / size.x + 0.5f) * Screen::width(),
            (0.5f - local.y / size.y) * Screen::height()};
}

void Canvas::ForceUpdateCanvases() {
    UIModule::Get().UpdateLayout();
}

void Canvas::Awake() {
    rectTransform();
    if (!gameObject().Parent()) Apply();
}

void Canvas::OnEnable() {
    Runtime::Current().Module<UIModule>().AddCanvas(this);
    // Everything below is placed by the next layout pass, as when the canvas first shows.
    rectTransform().SetLayoutDirty();
}

void Canvas::OnDisable() {
    if (auto* m = Runtime::Current().FindModule<UIModule>()) m->RemoveCanvas(this);
}

}  // namespace engine
