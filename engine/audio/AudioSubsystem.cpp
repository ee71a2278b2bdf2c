#include "engine/audio/AudioSubsystem.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/DeviceAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/render/Application.h"

namespace engine {

bool AudioSubsystem::Init(Application& app) {
    app_ = &app;
    tried_ = app.Headless();
    return true;
}

void AudioSubsystem::BeginFrame(double) {
    // The second frame begins once the first is presented.
    if (tried_ || ++frames_ < 2) return;
    tried_ = true;
    auto& audio = app_->GetRuntime().Module<AudioSystem>();
    auto device = DeviceAudioBackend::Open();
    if (!device) {
        Log::Line("Audio: sounds are silent");
        return;
    }
    audio.SetBackend(std::move(device));
}

void AudioSubsystem::Shutdown() {
    // The device closes with its backend, which went with the runtime.
}

}  // namespace engine
