/*
 * Runs the UI within the frame through hooks on the runtime and the render system: pointer events,
 * layout before and after the late updates, then drawing. Walk flattens each root canvas into a
 * list in hierarchy order, with the clip, alpha and raycast blocking gathered on the way down;
 * DrawUI reads that list forwards and Raycast backwards, so what is drawn last is hit first.
 * Layout works from queued dirty rectangles and registered layout groups. Canvases, event systems
 * and groups are kept as raw pointers, so they must be removed before they are destroyed.
 */
#include "engine/ui/UIModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderable.h"
#include "engine/render/TextCache.h"
#include "engine/render/View.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

// The box is aligned to the axes: a rotated rectangle gets the larger box around its four corners,
// and a clip taken from it is that box too. Depth is ignored.
Rect WorldBox(const RectTransform& rt) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that do not meet give a zero size, never a negative one: 0..10 against 20..30 starts
// at 20 with width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Touching edges count as overlapping, so a graphic exactly at the border is still drawn.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}

// Whether go clips what lies below it: a mask, or the viewport of a scroll view.
bool ClipsChildren(const GameObject& go) {
    if (auto* m = go.GetComponent<RectMask>(); m && m->Enabled()) return true;
    // With no viewport set the scroll view itself clips. With one set, the viewport does, and the
    // test below recognises it from its own side by asking its direct parent.
    if (auto* sr = go.GetComponent<ScrollRect>(); sr && sr->Enabled() && !sr->viewport) return true;
    if (auto* p = go.Parent())
        if (auto* sr = p->GetComponent<ScrollRect>(); sr && sr->Enabled() && sr->viewport)
            return &sr->viewport->gameObject() == &go;
    return false;
}

// Passed by value down the tree, so what one branch changes does not reach its siblings.
struct WalkState {
    Canvas* canvas;
    bool clipped = false;
    Rect clip;
    float alpha = 1;
    bool blocks = true;
};

void Walk(const GameObject& go, WalkState st, std::vector<UIModule::Element>& out) {
    if (!go.ActiveInHierarchy()) return;
    if (auto* g = go.GetComponent<CanvasGroup>(); g && g->Enabled()) {
        // Alphas multiply down the tree, so 0.5 inside 0.5 draws at 0.25, unless the group ignores
        // its parents and starts afresh. This comes before the object's own renderables are added,
        // so the group affects them as well.
        if (g->ignoreParentGroups) {
            st.alpha = g->alpha;
            st.blocks = g->blocksRaycasts;
        } else {
            st.alpha *= g->alpha;
            st.blocks = st.blocks && g->blocksRaycasts;
        }
    }
    // An object's own renderables come before its children, so children are drawn over it.
    // Renderables that are not a Graphic carry a null graphic, which Raycast skips and DrawUI
    // handles apart.
    for (int i = 0; i < go.ComponentCount(); ++i)
        if (auto* r = go.GetComponentAt(i)->As<Renderable>(); r && r->Enabled())
            out.push_back(
                {r->As<Graphic>(), r, st.canvas, st.clipped, st.clip, st.alpha, st.blocks});
    if (go.ChildCount() == 0) return;
    // The clip is narrowed only after the object's own elements were added: a mask cuts its
    // children, not itself. Nested masks intersect.
    if (ClipsChildren(go))
        if (auto* rt = go.GetComponent<RectTransform>()) {
            Rect box = WorldBox(*rt);
            st.clip = st.clipped ? Intersect(st.clip, box) : box;
            st.clipped = true;
        }
    for (int i = 0; i < go.ChildCount(); ++i) Walk(*go.GetChild(i), st, out);
}

}  // namespace

UIModule::UIModule(Runtime& runtime) : runtime_(runtime) {
    scratch_.reserve(2048);  // room for a busy screen's graphics, made before play
    layoutRoots_.reserve(16);
    dirtyRects_.reserve(256);
    groups_.reserve(64);
    dueGroups_.reserve(64);
    drawRoots_.reserve(16);
    eventsHook_ = runtime.AddPhaseHook(FramePhase::UIEvents, 0, [this] { ProcessEvents(); });
    // Laid out once before the late updates (which may rely on this frame's layout) and again
    // after them, so that what they changed is drawn placed.
    earlyLayoutHook_ = runtime.AddPhaseHook(FramePhase::Physics, 1000, [this] { UpdateLayout(); });
    layoutHook_ = runtime.AddPhaseHook(FramePhase::LateUpdate, 100, [this] { UpdateLayout(); });
    auto& render = runtime.Module<RenderSystem>();
    render.SetUIPass([this](RenderContext& ctx) { DrawUI(ctx); });
    // Everything under a canvas is drawn by the UI pass, in hierarchy order.
    render.SetUIRootTest([](const GameObject& go) {
        auto* c = go.GetComponent<Canvas>();
        return c && c->Enabled();
    });
}

// The hooks and the UI pass capture this, so they must be gone before the module is. The render
// system may already be absent, hence the lookup that can give null.
UIModule::~UIModule() {
    runtime_.RemovePhaseHook(eventsHook_);
    runtime_.RemovePhaseHook(earlyLayoutHook_);
    runtime_.RemovePhaseHook(layoutHook_);
    if (auto* rs = runtime_.FindModule<RenderSystem>()) {
        rs->SetUIPass({});
        rs->SetUIRootTest({});
    }
}

UIModule& UIModule::Get() {
    return Runtime::Current().Module<UIModule>();
}

void UIModule::AddCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
        canvases_.push_back(canvas);
}

void UIModule::RemoveCanvas(Canvas* canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

std::vector<Canvas*> UIModule::RootCanvases() const {
    std::vector<Canvas*> out;
    RootCanvasesInto(out);
    return out;
}

// A canvas is a root unless some ancestor has an active, enabled canvas; under a disabled one it
// counts as a root itself. Roots are ordered by ascending sortingOrder, and equal ones keep the
// order in which they were added.
void UIModule::RootCanvasesInto(std::vector<Canvas*>& out) const {
    out.clear();
    for (Canvas* c : canvases_) {
        bool nested = false;
        for (auto* p = c->gameObject().Parent(); p && !nested; p = p->Parent())
            if (auto* pc = p->GetComponent<Canvas>(); pc && pc->IsActiveAndEnabled()) nested = true;
        if (!nested) out.push_back(c);
    }
    // Stable by hand: a handful of canvases, and std::stable_sort takes a heap buffer.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j)
            std::swap(out[j], out[j - 1]);
}

// Adding again moves the event system to the back, which makes it the current one. When it is
// removed, the one added before it takes over.
void UIModule::AddEventSystem(EventSystem* es) {
    RemoveEventSystem(es);
    eventSystems_.push_back(es);
}

void UIModule::RemoveEventSystem(EventSystem* es) {
    eventSystems_.erase(std::remove(eventSystems_.begin(), eventSystems_.end(), es),
                        eventSystems_.end());
}

EventSystem* UIModule::CurrentEventSystem() const {
    return eventSystems_.empty() ? nullptr : eventSystems_.back();
}

// Only the latest state is kept until the next frame's read; a second feed before that replaces
// the first, edges included.
void UIModule::FeedPointer(const PointerState& state) {
    fed_ = state;
    hasFed_ = true;
}

// A fed state comes first, then source_, then the Input module. With none of them the pointer is a
// default state.
PointerState UIModule::NextPointer() {
    if (hasFed_) {
        hasFed_ = false;
        PointerState s = fed_;
        // The pointer stays where it was fed, without new edges, until fed again.
        fed_.pressed = fed_.released = false;
        // The held copy replaces any earlier source, so after one feed the Input module is no
        // longer asked while source_ stays set. A fed press thus reads as pressed for one frame
        // and merely held afterwards.
        source_ = [held = fed_] { return held; };
        return s;
    }
    if (source_) return source_();
    if (auto* in = runtime_.FindModule<Input>()) {
        const PointerFrame& p = in->Pointer();
        return {p.position, p.pressed, p.held, p.released};
    }
    return {};
}

void UIModule::ProcessEvents() {
    last_ = NextPointer();
    if (auto* es = CurrentEventSystem()) es->Process(last_);
}

float UIModule::MeasureText(std::string_view text, float fontSize, bool bold) const {
    if (measurer_) return measurer_(text, fontSize, bold);
    return runtime_.Module<TextCache>().Measure(text, fontSize).x;
}

float UIModule::LineHeight(std::string_view text, float fontSize) const {
    if (lineHeight_) return lineHeight_(text, fontSize);
    return runtime_.Module<TextCache>().LineHeight(text, fontSize);
}

// Feeds add up until the focused field takes them: "ab", then "c" with one backspace, gives "abc"
// and one backspace.
void UIModule::FeedTextInput(const TextInputFrame& frame) {
    fedText_.typed += frame.typed;
    fedText_.backspaces += frame.backspaces;
    fedText_.submit = fedText_.submit || frame.submit;
    fedText_.cancel = fedText_.cancel || frame.cancel;
}

// Moving focus straight from one field to another leaves text input switched on and only drops the
// pending text, so the new field does not receive what was meant for the old one.
void UIModule::BeginTextInput(InputField* field) {
    if (focused_ == field) return;
    bool wasOn = focused_ != nullptr;
    focused_ = field;
    fedText_ = {};
    if (wasOn) return;
    if (textToggle_)
        textToggle_(true);
    else if (auto* in = runtime_.FindModule<Input>())
        in->SetTextInputActive(true);
}

void UIModule::EndTextInput(InputField* field) {
    // A field that has already lost focus to another may still call this; it must not switch off
    // input for the new one.
    if (focused_ != field) return;
    focused_ = nullptr;
    fedText_ = {};
    if (textToggle_)
        textToggle_(false);
    else if (auto* in = runtime_.FindModule<Input>())
        in->SetTextInputActive(false);
}

// Only the focused field gets anything, and taking empties the fed text so it is delivered once.
// Fed text goes ahead of what is polled in the same call.
TextInputFrame UIModule::TakeTextInput(InputField* field) {
    if (field != focused_) return {};
    TextInputFrame out = fedText_;
    fedText_ = {};
    TextInputFrame polled;
    if (textPoll_) {
        polled = textPoll_();
    } else if (auto* in = runtime_.FindModule<Input>()) {
        polled = {in->TypedText(), in->Backspaces(), in->Submitted(), in->Cancelled()};
    }
    out.typed += polled.typed;
    out.backspaces += polled.backspaces;
    out.submit = out.submit || polled.submit;
    out.cancel = out.cancel || polled.cancel;
    return out;
}

void UIModule::CollectElements(std::vector<Element>& out) const {
    out.clear();
    std::vector<Canvas*> roots;
    RootCanvasesInto(roots);
    for (Canvas* c : roots) Walk(c->gameObject(), WalkState{c}, out);
}

std::vector<RaycastResult> UIModule::Raycast(const Vector2& screen) const {
    std::vector<Element> all;
    CollectElements(all);
    std::vector<RaycastResult> hits;
    // The screen point on each canvas's plane, found once (the camera lookup walks the world).
    std::vector<std::pair<Canvas*, Vector3>> points;
    auto pointOn = [&](Canvas* c) {
        for (auto& p : points)
            if (p.first == c) return p.second;
        points.emplace_back(c, c->ScreenToWorld(screen));
        return points.back().second;
    };
    // Backwards through the drawing order, so the first hit is the topmost. All hits are returned,
    // not just that one.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (!it->graphic || !it->graphic->raycastTarget || !it->blocksRaycasts) continue;
        Vector3 world = pointOn(it->canvas);
        // A graphic scrolled or masked out of sight must not catch the pointer, even where its own
        // rectangle contains the point.
        if (it->clipped && !it->clipWorld.Contains({world.x, world.y})) continue;
        if (it->graphic->Hit(world))
            hits.push_back({&it->graphic->gameObject(), it->graphic, world});
    }
    return hits;
}

// The queue holds handles that read as null once the rectangle is gone, so a rectangle may be
// destroyed between marking and layout.
void UIModule::MarkRectDirty(RectTransform& rect) {
    dirtyRects_.emplace_back(rect);
}

void UIModule::AddLayoutGroup(LayoutGroup* group) {
    if (std::find(groups_.begin(), groups_.end(), group) == groups_.end()) groups_.push_back(group);
}

void UIModule::RemoveLayoutGroup(LayoutGroup* group) {
    groups_.erase(std::remove(groups_.begin(), groups_.end(), group), groups_.end());
}

// Reads layoutRoots_, so it is meaningful only after UpdateLayout has refreshed that list.
bool UIModule::UnderLayoutRoot(const GameObject& go) const {
    if (!go.ActiveInHierarchy()) return false;
    for (const GameObject* g = &go; g; g = g->Parent())
        for (Canvas* c : layoutRoots_)
            if (&c->gameObject() == g) return true;
    return false;
}

// Parents are synced before children, whose placement depends on them. Hidden branches are
// skipped, and the result is the number of rectangles synced.
int UIModule::SyncShown(GameObject& go) {
    if (!go.ActiveInHierarchy()) return 0;
    int n = 0;
    if (auto* rt = go.GetComponent<RectTransform>()) {
        rt->Sync();
        ++n;
    }
    for (int i = 0; i < go.ChildCount(); ++i) n += SyncShown(*go.GetChild(i));
    return n;
}

void UIModule::UpdateLayout() {
    RootCanvasesInto(layoutRoots_);
    for (Canvas* c : layoutRoots_) c->Apply();
    // By index: syncing may mark more (a group's rows placed by their setters do not).
    for (size_t i = 0; i < dirtyRects_.size(); ++i) {
        RectTransform* rt = dirtyRects_[i].Get();
        // Skips rectangles that were destroyed, and those already settled, for instance when
        // queued twice or reached through a parent.
        if (!rt || !rt->LayoutDirty()) continue;
        if (UnderLayoutRoot(rt->gameObject()))
            work_.rects += SyncShown(rt->gameObject());
        else
            rt->dirty_ = false;  // placed when it is shown or its branch moves under a canvas
    }
    dirtyRects_.clear();
    // Parents first: a group that resizes a child group makes that one due in the next round.
    constexpr int kRounds = 8;
    // Stops at the first round with nothing due. The limit keeps groups that go on disturbing each
    // other from hanging the frame; whatever is still due is picked up by the next UpdateLayout.
    for (int round = 0; round < kRounds; ++round) {
        dueGroups_.clear();
        for (LayoutGroup* g : groups_) {
            if (!g->LayoutDue() || !UnderLayoutRoot(g->gameObject())) continue;
            // Depth is the number of ancestors, so sorting by it runs an outer group before the
            // groups inside it.
            int depth = 0;
            for (const GameObject* p = g->gameObject().Parent(); p; p = p->Parent()) ++depth;
            dueGroups_.emplace_back(depth, g);
        }
        if (dueGroups_.empty()) break;
        // Stable by hand: std::stable_sort takes a heap buffer.
        for (size_t i = 1; i < dueGroups_.size(); ++i)
            for (size_t j = i; j > 0 && dueGroups_[j].first < dueGroups_[j - 1].first; --j)
                std::swap(dueGroups_[j], dueGroups_[j - 1]);
        for (auto& [depth, g] : dueGroups_) {
            // Asked again because a group run earlier in this round may have changed the answer.
            if (!g->LayoutDue()) continue;
            g->RunLayout();
            ++work_.groups;
        }
    }
}

// World y points up and screen y down, so the top left pixel comes from yMax. Rounding outwards
// keeps partly covered pixels: 10.3 to 20.2 becomes 10 to 21, width 11.
PixelRect UIModule::WorldBoxToPixels(const View& view, const Rect& box) {
    Vector2 a = view.WorldToScreen({box.x, box.yMax(), 0});
    Vector2 b = view.WorldToScreen({box.xMax(), box.y, 0});
    int x0 = static_cast<int>(std::floor(a.x)), y0 = static_cast<int>(std::floor(a.y));
    int x1 = static_cast<int>(std::ceil(b.x)), y1 = static_cast<int>(std::ceil(b.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void UIModule::DrawUI(RenderContext& ctx) {
    scratch_.clear();
    RootCanvasesInto(drawRoots_);
    for (Canvas* c : drawRoots_) Walk(c->gameObject(), WalkState{c}, scratch_);
    for (auto& e : scratch_) {
        UIDrawState state{nullptr, e.alpha};
        PixelRect clip;
        if (e.clipped) {
            // Comparing boxes in world space drops hidden rows of a long list before any pixel
            // conversion or drawing.
            if (e.graphic && !Overlaps(e.clipWorld, WorldBox(e.graphic->rectTransform())))
                continue;  // scrolled out of its viewport
            // The clip is already in world coordinates, hence the identity transform.
            clip = ctx.LocalRectToPixels(Affine{}, e.clipWorld);
            if (clip.Empty()) continue;
            // Points at a local of this loop pass, so a graphic may use it only during its DrawUI
            // call.
            state.clip = &clip;
        }
        if (e.graphic) {
            e.graphic->DrawUI(ctx, state);
        } else if (state.clip) {
            // World renderables inside the UI (effects at scale 100) know no clip of their own.
            ctx.PushClip(clip);
            e.renderable->Draw(ctx);
            ctx.PopClip();
        } else {
            e.renderable->Draw(ctx);
        }
    }
}

}  // namespace engine
