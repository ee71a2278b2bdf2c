/*
 * Builds a small UI world and plays a pointer over it. The constructor sets the screen size and
 * text metrics, then makes the canvas and the event system; tests add rectangles and images, turn
 * canvas points into pixels with ScreenOf, and pass those to the pointer helpers. Each pointer
 * helper feeds one state and runs one frame, so the UI has already reacted when it returns.
 */
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIModule.h"

namespace uitest {

// A world with one canvas, an event system, fixed text metrics (half the font size per
// character, lines 1.25 × the size) and a pointer driven frame by frame.
struct UITestScene {
    engine::Runtime rt;
    engine::GameObject* canvasGo = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::GameObject* esGo = nullptr;
    engine::EventSystem* es = nullptr;

    explicit UITestScene(int w = 1080, int h = 1920, bool matchHeight = false) {
        engine::Screen::SetSize(w, h);
        engine::UIModule::Get().SetTextMetrics(
            [](std::string_view s, float size, bool) {
                // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a
                // two-byte letter at size 40 measures 20, the same as a plain one.
                float n = 0;
                for (unsigned char c : s)
                    if ((c & 0xC0) != 0x80) ++n;
                return n * size * 0.5f;
            },
            [](std::string_view, float size) { return size * 1.25f; });
        canvasGo = &engine::GameObject::Create("Canvas");
        // The object stays inactive while the canvas is added and configured, so the match setting
        // is in place before the canvas first becomes active.
        canvasGo->SetActive(false);
        canvas = &canvasGo->AddComponent<engine::Canvas>();
        canvas->SetMatchHeight(matchHeight);
        canvasGo->SetActive(true);
        esGo = &engine::GameObject::Create("EventSystem");
        es = &esGo->AddComponent<engine::EventSystem>();
    }
    // The screen size is global and outlives the scene, so the default is put back for later
    // tests.
    ~UITestScene() { engine::Screen::SetSize(1080, 1920); }

    // A rectangle under parent (the canvas when null) with centred anchors.
    engine::RectTransform& Rect(const std::string& name, engine::GameObject* parent,
                                engine::Vector2 pos, engine::Vector2 size) {
        auto& go = engine::GameObject::Create(name, parent ? parent : canvasGo);
        // This local rt hides the Runtime member of the same name; the same goes for Image below.
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(pos);
        return rt;
    }
    engine::UIImage& Image(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                           engine::Vector2 size) {
        auto& rt = Rect(name, parent, pos, size);
        return rt.gameObject().AddComponent<engine::UIImage>();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt.Step(1 / 60.0);
    }
    void Pointer(engine::Vector2 p, bool pressed, bool held, bool released) {
        // The state must be fed before the step that is to read it.
        engine::UIModule::Get().FeedPointer({p, pressed, held, released});
        Step();
    }
    // Press and release fall in the same frame. For a drag, use Down, then MoveTo as often as
    // needed, then Up, at one frame each.
    void Tap(engine::Vector2 p) { Pointer(p, true, false, true); }
    void Down(engine::Vector2 p) { Pointer(p, true, true, false); }
    void MoveTo(engine::Vector2 p) { Pointer(p, false, true, false); }
    void Up(engine::Vector2 p) { Pointer(p, false, false, true); }

    // Screen pixel of a canvas point (reference units from the canvas centre, y up).
    engine::Vector2 ScreenOf(engine::Vector2 canvasPoint) const {
        return canvas->WorldToScreen(canvasGo->transform.TransformPoint(canvasPoint.ToVector3()));
    }
};

}  // namespace uitest
