#pragma once

// How a frame is drawn (the contract for every module that draws):
//
// The render system is a runtime module (runtime.Module<RenderSystem>()). In the Render frame
// phase it draws into the attached RenderDevice (none attached = nothing drawn, logic still
// runs):
//   1. clear with the main camera's background colour;
//   2. world pass: every active, enabled Renderable whose layer is World, found by walking
//      the roots depth first, sorted by sortingOrder, then depth (larger world z first, so
//      z -1 lies in front of z 0), then hierarchy order; each gets Draw(ctx);
//   3. UI pass: if a UI pass is set (SetUIPass — the UI module sets it), it is called and owns
//      the order and clipping of UI drawing entirely: the system draws no UI-layer
//      renderable itself (Collect helps the pass gather them in hierarchy order). Without a
//      UI pass, UI-layer renderables are drawn in hierarchy (sibling) order;
//      A UI pass that also draws world renderables placed inside the UI (effects at scale
//      100 under a canvas) sets SetUIRootTest: subtrees whose root passes it are left out of
//      the world pass altogether, so those renderables are drawn once, in the UI's order;
//   4. overlay passes in their order (test-ad overlay, developer read-outs).
// UI lives in world space (canvas scale 0.01), so every pass draws through the same camera.
// After the runtime's step the Application calls FinishFrame (pending captures read the
// finished frame) and then presents. Headless runs draw on demand: a frame is drawn only when
// a capture or screenshot asks for it, so long scripted runs cost no drawing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Image.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderable.h"
#include "engine/render/View.h"

namespace engine {

class Camera;
class RenderDevice;

// Draws the world and the UI every frame and services screen captures.
class RenderSystem : public RuntimeModule {
  public:
    using Pass = std::function<void(RenderContext&)>;

    explicit RenderSystem(Runtime& runtime);
    ~RenderSystem() override;

    // The device frames are drawn into (owned elsewhere: the Application or a test).
    void Attach(RenderDevice* device);
    RenderDevice* Device() const { return device_; }

    void SetUIPass(Pass pass) { uiPass_ = std::move(pass); }
    // Objects whose whole subtree the UI pass draws (see the top of this file).
    void SetUIRootTest(std::function<bool(const GameObject&)> isUIRoot) {
        isUIRoot_ = std::move(isUIRoot);
    }
    // Draw only frames that are captured (headless runs).
    void SetDrawOnDemand(bool onDemand) { onDemand_ = onDemand; }
    bool DrawsOnDemand() const { return onDemand_; }
    int AddOverlayPass(int order, Pass pass);
    void RemoveOverlayPass(int id);

    // Active, enabled renderables at and below root in hierarchy order; all layers when
    // onlyLayer is null.
    static void Collect(const GameObject& root, std::vector<Renderable*>& out,
                        const RenderLayer* onlyLayer = nullptr);

    // The view of the main camera (or the default view) on the device's screen.
    View CurrentView() const;
    Camera* MainCamera() const;

    // Draws one frame now (the Render phase hook calls this).
    void RenderFrame();
    // How many frames were really drawn.
    long DrawnFrames() const { return drawnFrames_; }
    // Reads the finished frame as RGB for each pending capture; called after the step.
    void FinishFrame();
    // Asks for the current frame's pixels once it is finished (end of this frame, or of the
    // next one when asked after FinishFrame).
    void CaptureFrame(std::function<void(const Image&)> done);
    // Writes the frame as a PNG at the end of the frame; done(ok) after the write.
    void SaveScreenshot(const std::string& path, std::function<void(bool)> done = {});

    // Appends every renderer call of the next drawn frame to into (a benchmark's record).
    void RecordNextFrame(std::vector<DrawCall>* into) { recordInto_ = into; }

    // Counters of the last frame.
    int LastBatchCount() const { return lastBatches_; }
    int LastDrawnCount() const { return lastDrawn_; }

  private:
    struct Overlay {
        int id;
        int order;
        Pass pass;
    };
    struct Item {
        Renderable* r;
        int order;
        float z;
        int index;  // hierarchy order
    };
    Runtime& runtime_;
    RenderDevice* device_ = nullptr;
    int hook_ = 0;
    Pass uiPass_;
    std::function<bool(const GameObject&)> isUIRoot_;
    std::vector<Overlay> overlays_;
    int nextOverlay_ = 1;
    std::vector<std::function<void(const Image&)>> captures_;
    int lastBatches_ = 0, lastDrawn_ = 0;
    // Kept between frames so that drawing allocates nothing once they have grown.
    RenderContext::Buffers buffers_;
    std::vector<DrawCall>* recordInto_ = nullptr;
    std::vector<Renderable*> all_, scratch_;
    std::vector<Item> world_;
    bool onDemand_ = false;
    bool drawn_ = false;  // this frame has been drawn
    long drawnFrames_ = 0;
};

}  // namespace engine
