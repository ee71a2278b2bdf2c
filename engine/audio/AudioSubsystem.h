#pragma once

#include "engine/render/PlatformSubsystem.h"

namespace engine {

// Opens the sound device for windowed runs and hands it to the runtime's AudioSystem.
// Headless runs, and machines where no device opens, keep the silent backend.
//
//   app.AddSubsystem(std::make_unique<engine::AudioSubsystem>());
class AudioSubsystem : public PlatformSubsystem {
  public:
    std::string_view Name() const override { return "audio"; }
    bool Init(Application& app) override;
    void Shutdown() override;
};

}  // namespace engine
