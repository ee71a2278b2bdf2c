#include "engine/audio/AudioSubsystem.h"

#include <SDL.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/render/Application.h"

namespace engine {

bool AudioSubsystem::Init(Application& app) {
    auto& audio = app.GetRuntime().Module<AudioSystem>();
    if (app.Headless()) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write("Audio: SDL audio did not start (", SDL_GetError(), "); sounds are silent");
        return true;
    }
    sdlAudio_ = true;
    auto mixer = MixerAudioBackend::Open();
    if (!mixer) {
        Log::Line("Audio: sounds are silent");
        return true;
    }
    audio.SetBackend(std::move(mixer));
    return true;
}

void AudioSubsystem::Shutdown() {
    // The runtime, and with it the mixer backend, is gone by now.
    if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudio_ = false;
}

}  // namespace engine
