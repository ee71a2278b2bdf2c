#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/render/Rect.h"
#include "engine/ui/PointerState.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/TextInputFrame.h"

namespace engine {

class Canvas;
class EventSystem;
class Graphic;
class InputField;
class LayoutGroup;
class RectTransform;
class RenderContext;
class Renderable;
struct View;

// The UI of one runtime: its canvases and event systems, the pointer the events come from,
// the layout pass (before and after the late updates) and the UI drawing pass (after the
// world). The layout pass does only what changed: rectangles marked dirty and layout groups
// that are due; a rectangle's setters place it and those below it at once.
class UIModule : public RuntimeModule {
  public:
    // One graphic in drawing order, with what its ancestors impose on it.
    struct Element {
        Graphic* graphic = nullptr;        // null for other renderables placed in the UI
        Renderable* renderable = nullptr;  // what draws (the graphic itself, for graphics)
        Canvas* canvas = nullptr;
        bool clipped = false;
        Rect clipWorld;  // world-space box of the viewports above it, when clipped
        float alpha = 1;
        bool blocksRaycasts = true;
    };

    using PointerSource = std::function<PointerState()>;
    // Width of a single line of text in reference units.
    using TextMeasurer = std::function<float(std::string_view text, float fontSize, bool bold)>;
    using LineHeightFn = std::function<float(std::string_view text, float fontSize)>;

    explicit UIModule(Runtime& runtime);
    ~UIModule() override;

    // The module of the current runtime (made on first use).
    static UIModule& Get();

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // Top-level canvases in drawing order (sorting order, then first shown first).
    std::vector<Canvas*> RootCanvases() const;
    void AddEventSystem(EventSystem* es);
    void RemoveEventSystem(EventSystem* es);
    EventSystem* CurrentEventSystem() const;

    // Where the pointer comes from each frame: the input module's primary pointer unless a
    // source is set; FeedPointer overrides both from then on (tests).
    void SetPointerSource(PointerSource source) { source_ = std::move(source); }
    void FeedPointer(const PointerState& state);
    const PointerState& LastPointer() const { return last_; }

    // Measures text for layout outside drawing: the render module's fonts unless replaced
    // (tests install fixed metrics).
    void SetTextMetrics(TextMeasurer width, LineHeightFn lineHeight) {
        measurer_ = std::move(width);
        lineHeight_ = std::move(lineHeight);
    }
    float MeasureText(std::string_view text, float fontSize, bool bold) const;
    float LineHeight(std::string_view text, float fontSize) const;

    // Keyboard text entry for the focused input field: by default the input module's text
    // entry switch and each frame's typing; a backend replaces either, and FeedTextInput
    // queues typing directly (tests).
    using TextInputToggle = std::function<void(bool on)>;
    using TextInputPoll = std::function<TextInputFrame()>;
    void SetTextInputBackend(TextInputToggle toggle, TextInputPoll poll) {
        textToggle_ = std::move(toggle);
        textPoll_ = std::move(poll);
    }
    void FeedTextInput(const TextInputFrame& frame);
    void BeginTextInput(InputField* field);
    void EndTextInput(InputField* field);
    InputField* FocusedField() const { return focused_; }
    // This frame's typing for the focused field (empty for any other).
    TextInputFrame TakeTextInput(InputField* field);

    // Every graphic of every canvas in drawing order.
    void CollectElements(std::vector<Element>& out) const;
    // Graphics under a screen point that take hits, topmost first.
    std::vector<RaycastResult> Raycast(const Vector2& screen) const;

    // Sizes the canvases for the screen and places the rectangles marked dirty and the
    // children of the layout groups that are due (under canvases that are shown).
    void UpdateLayout();
    // What the layout passes have done so far: rectangles brought in line, groups that placed
    // their children.
    struct LayoutWork {
        long rects = 0;
        long groups = 0;
    };
    const LayoutWork& LayoutWorkDone() const { return work_; }
    // Kept by rectangles and groups as they change, show and hide.
    void MarkRectDirty(RectTransform& rect);
    void AddLayoutGroup(LayoutGroup* group);
    void RemoveLayoutGroup(LayoutGroup* group);
    // Draws every canvas (the render system's UI pass).
    void DrawUI(RenderContext& ctx);
    // The screen box of a world box under a view (the clip of a viewport).
    static PixelRect WorldBoxToPixels(const View& view, const Rect& worldBox);

  private:
    void RootCanvasesInto(std::vector<Canvas*>& out) const;
    // Whether go is shown and under a canvas the layout pass is placing.
    bool UnderLayoutRoot(const GameObject& go) const;
    int SyncShown(GameObject& go);
    void ProcessEvents();
    PointerState NextPointer();

    Runtime& runtime_;
    std::vector<Canvas*> canvases_;
    std::vector<EventSystem*> eventSystems_;
    PointerSource source_;
    PointerState last_;
    PointerState fed_;
    bool hasFed_ = false;
    TextMeasurer measurer_;
    LineHeightFn lineHeight_;
    int eventsHook_ = 0, earlyLayoutHook_ = 0, layoutHook_ = 0;
    // Kept between frames (layout and drawing run every frame).
    std::vector<Element> scratch_;
    std::vector<Canvas*> layoutRoots_, drawRoots_;
    std::vector<Ref<RectTransform>> dirtyRects_;
    std::vector<LayoutGroup*> groups_;
    std::vector<std::pair<int, LayoutGroup*>> dueGroups_;
    LayoutWork work_;
    TextInputToggle textToggle_;
    TextInputPoll textPoll_;
    TextInputFrame fedText_;
    InputField* focused_ = nullptr;
};

}  // namespace engine
