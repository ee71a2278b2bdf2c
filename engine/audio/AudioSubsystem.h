#pragma once

#include "engine/render/PlatformSubsystem.h"

namespace engine {

// Opens the sound device for windowed runs and hands it to the runtime's AudioSystem, once the
// first frame is on screen: reaching the sound server takes milliseconds (more on a machine
// without one), and nothing sounds that early (the game loads its clips later). Headless runs,
// and machines where no device opens, keep the silent backend.
//
//   app.AddSubsystem(std::make_unique<engine::AudioSubsystem>());
class AudioSubsystem : public PlatformSubsystem {
  public:
    std::string_view Name() const override { return "audio"; }
    bool Init(Application& app) override;
    void BeginFrame(double deltaSeconds) override;
    void Shutdown() override;

    // Whether the device was tried yet (it is in the second frame).
    bool Tried() const { return tried_; }

  private:
    Application* app_ = nullptr;
    int frames_ = 0;
    bool tried_ = false;
};

}  // namespace engine
