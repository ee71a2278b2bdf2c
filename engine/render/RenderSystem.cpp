#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextCache.h"

namespace engine {

namespace {

void CollectInto(const GameObject& go, std::vector<Renderable*>& out, const RenderLayer* only,
                 std::vector<Renderable*>& scratch,
                 const std::function<bool(const GameObject&)>* skip = nullptr) {
    if (!go.ActiveSelf()) return;
    if (skip && *skip && (*skip)(go)) return;
    // One buffer serves the whole recursion: an object's components are copied to out before a
    // child clears it again, so the child loop has to stay last.
    scratch.clear();
    go.GetComponents(scratch);
    for (Renderable* r : scratch)
        if (r->Enabled() && (!only || r->layer == *only)) out.push_back(r);
    for (int i = 0; i < go.ChildCount(); ++i)
        CollectInto(*go.GetChild(i), out, only, scratch, skip);
}

}  // namespace

RenderSystem::RenderSystem(Runtime& runtime) : runtime_(runtime) {
    // Room for a busy screen, made before play rather than at its busiest moment.
    constexpr std::size_t kRoom = 2048;
    all_.reserve(kRoom);
    world_.reserve(kRoom);
    scratch_.reserve(16);
    hook_ = runtime_.AddPhaseHook(FramePhase::Render, 0, [this] {
        // Cleared even when nothing is drawn, so FinishFrame can tell a skipped frame from a drawn
        // one.
        drawn_ = false;
        if (!onDemand_ || !captures_.empty()) RenderFrame();
    });
}

RenderSystem::~RenderSystem() {
    // The hook's lambda holds this, so it must leave the runtime before the object goes.
    runtime_.RemovePhaseHook(hook_);
}

void RenderSystem::Attach(RenderDevice* device) {
    device_ = device;
    if (device_) device_->RefreshSize();
}

void RenderSystem::SetBackgroundRasters(bool background) {
    backgroundRasters_ = background;
    runtime_.Module<SpriteCache>().SetBackground(background);
}

int RenderSystem::AddOverlayPass(int order, Pass pass) {
    int id = nextOverlay_++;
    overlays_.push_back({id, order, std::move(pass)});
    // The list was already sorted, so the stable sort puts the new pass behind those of equal
    // order: adding order 0 to 0, 10 gives old 0, new 0, 10.
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    return id;
}

void RenderSystem::RemoveOverlayPass(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

void RenderSystem::Collect(const GameObject& root, std::vector<Renderable*>& out,
                           const RenderLayer* onlyLayer) {
    std::vector<Renderable*> scratch;
    CollectInto(root, out, onlyLayer, scratch);
}

Camera* RenderSystem::MainCamera() const {
    return Camera::main();
}

View RenderSystem::CurrentView() const {
    View v;
    if (Camera* cam = Camera::main()) v = cam->GetView();
    if (device_) {
        v.width = device_->Width();
        v.height = device_->Height();
    }
    return v;
}

void RenderSystem::RenderFrame() {
    // Returning here leaves recordInto_ set, so a recording asked for without a device waits for
    // the first frame really drawn.
    if (!device_) return;
    Camera* cam = Camera::main();
    View view = CurrentView();
    const Color background = cam ? cam->backgroundColor : Color::Black();
    device_->Clear(background);
    buffers_.record = recordInto_;
    // Taken once, so only this frame is recorded.
    recordInto_ = nullptr;
    if (buffers_.record) {
        DrawCall& d = buffers_.record->emplace_back();
        d.kind = DrawCall::Kind::Clear;
        auto byte = [](float v) {
            // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, and 1.7 is clamped to 255.
            return static_cast<unsigned char>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f);
        };
        d.color[0] = byte(background.r), d.color[1] = byte(background.g);
        d.color[2] = byte(background.b), d.color[3] = byte(background.a);
    }
    TextCache& text = runtime_.Module<TextCache>();
    runtime_.Module<SpriteCache>().BeginFrame(*device_);
    text.BeginFrame(*device_, backgroundRasters_);
    SpriteCache::SetDensity(view.PixelsPerUnit() / Sprite::kPixelsPerUnit);
    // A frame that is read back shows every sprite at the size it is drawn, whatever the
    // worker thread has finished.
    const bool exact = !backgroundRasters_ || !captures_.empty();
    int drawn = 0;
    {
        RenderContext ctx(*device_, view, text, &buffers_);
        ctx.SetExactRasters(exact);
        std::vector<Renderable*>& all = all_;
        all.clear();
        // Subtrees the UI pass owns are not walked when it is there to draw them.
        const auto* skip = uiPass_ && isUIRoot_ ? &isUIRoot_ : nullptr;
        for (auto& root : runtime_.Roots()) CollectInto(*root, all, nullptr, scratch_, skip);

        std::vector<Item>& world = world_;
        world.clear();
        for (Renderable* r : all)
            if (r->layer == RenderLayer::World)
                world.push_back({r, r->sortingOrder, r->transform().Position().z,
                                 static_cast<int>(world.size())});
        // Equal order and depth keep hierarchy order (a stable sort would take a buffer from
        // the heap every frame).
        std::sort(world.begin(), world.end(), [](const Item& a, const Item& b) {
            // Lower order is drawn first and so lies underneath: within order 0, z 1 is drawn
            // before z 0, and order 1 covers both whatever its z.
            if (a.order != b.order) return a.order < b.order;
            if (a.z != b.z) return a.z > b.z;
            return a.index < b.index;
        });
        for (const Item& it : world) {
            it.r->Draw(ctx);
            ++drawn;
        }
        // World batches have to reach the renderer before the UI starts, or they could end up on
        // top of it.
        ctx.Flush();
        if (uiPass_) {
            uiPass_(ctx);
        } else {
            for (Renderable* r : all)
                if (r->layer == RenderLayer::UI) {
                    r->Draw(ctx);
                    ++drawn;
                }
        }
        ctx.Flush();
        for (size_t i = 0; i < overlays_.size(); ++i) {
            overlays_[i].pass(ctx);
            ctx.Flush();
        }
        lastBatches_ = ctx.BatchCount();
    }
    buffers_.record = nullptr;
    // Counts only renderables drawn directly here, not what a UI pass or an overlay draws.
    lastDrawn_ = drawn;
    drawn_ = true;
    drawnExact_ = exact;
    ++drawnFrames_;
    text.EndFrame();
}

void RenderSystem::FinishFrame() {
    if (captures_.empty()) return;
    // Asked for after the draw phase (an end-of-frame routine) or skipped on demand.
    if (!drawn_ || !drawnExact_) RenderFrame();
    // The queue is emptied before the callbacks run, so one that calls CaptureFrame queues for a
    // later frame instead of changing the list being walked.
    auto pending = std::move(captures_);
    captures_.clear();
    Image img;
    if (!device_ || !device_->ReadPixels(img)) {
        if (!device_) Log::Line("Capture: no screen to read");
        // The callbacks still run after a failed read, with a default image.
        img = Image{};
    }
    for (auto& done : pending) done(img);
}

void RenderSystem::CaptureFrame(std::function<void(const Image&)> done) {
    captures_.push_back(std::move(done));
}

void RenderSystem::SaveScreenshot(const std::string& path, std::function<void(bool)> done) {
    CaptureFrame([path, done = std::move(done)](const Image& img) {
        bool ok = img.SavePng(path);
        if (ok) Log::Write("Screenshot: ", path);
        if (done) done(ok);
    });
}

}  // namespace engine
