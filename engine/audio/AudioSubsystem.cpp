#include "engine/audio/AudioSubsystem.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/DeviceAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/render/Application.h"

namespace engine {

bool AudioSubsystem::Init(Application& app) {
    auto& audio = app.GetRuntime().Module<AudioSystem>();
    if (app.Headless()) return true;
    auto device = DeviceAudioBackend::Open();
    if (!device) {
        Log::Line("Audio: sounds are silent");
        return true;
    }
    audio.SetBackend(std::move(device));
    return true;
}

void AudioSubsystem::Shutdown() {
    // The device closes with its backend, which went with the runtime.
}

}  // namespace engine
