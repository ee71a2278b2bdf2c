/*
 * Open starts SDL audio, the mixer library and the device in that order, and the destructor undoes
 * them in reverse. Load returns an index into chunks_, which Play takes; chunks stay in place
 * until the destructor, so an index stays valid. SDL_mixer holds the state of the channels except
 * for paused_, which Play, Pause, Resume and Stop keep in step with it.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(int channels) {
    // SDL counts subsystem starts, so this pairs with the quit in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write("Audio: SDL audio did not start (", SDL_GetError(), ")");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Write("Audio: no sound device (", Mix_GetError(), ")");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int got = Mix_AllocateChannels(channels);
    std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend(got));
    int freq = 0, ch = 0;
    Uint16 format = 0;
    // The device's real format may differ from the one asked for. With 44100 Hz, 2 channels and 16
    // bits this gives 176400, so a chunk of 352800 bytes lasts 2 seconds.
    if (Mix_QuerySpec(&freq, &format, &ch))
        b->bytesPerSecond_ = static_cast<double>(freq) * ch * (SDL_AUDIO_BITSIZE(format) / 8);
    return b;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Channels stop first, as they play straight from the chunks freed next.
    Mix_HaltChannel(-1);
    for (auto* c : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioBackend::Load(const std::string& file, double& seconds) {
    // The mixer decodes WAV and Ogg Vorbis from memory, so a sound may sit in an archive.
    auto bytes = Resources::ReadFile(file);
    Mix_Chunk* chunk =
        bytes
            ? Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1)
            : nullptr;
    if (!chunk) {
        Log::Write("Audio: cannot load ", file, " (", Mix_GetError(), ")");
        return -1;
    }
    seconds = bytesPerSecond_ > 0 ? chunk->alen / bytesPerSecond_ : 0;
    chunks_.push_back(chunk);
    return static_cast<int>(chunks_.size()) - 1;
}

int MixerAudioBackend::Play(int clip, float volume, bool loop) {
    if (clip < 0 || clip >= static_cast<int>(chunks_.size())) return -1;
    int ch = Mix_PlayChannel(-1, chunks_[clip], loop ? -1 : 0);
    if (ch < 0 || ch >= channels_) return -1;
    paused_[ch] = false;
    // A mixer channel keeps its volume from one sound to the next, so each start sets it.
    SetVolume(ch, volume);
    return ch;
}

void MixerAudioBackend::Pause(int channel) {
    if (!Busy(channel)) return;
    Mix_Pause(channel);
    paused_[channel] = true;
}
void MixerAudioBackend::Resume(int channel) {
    if (!Valid(channel)) return;
    Mix_Resume(channel);
    paused_[channel] = false;
}
void MixerAudioBackend::Stop(int channel) {
    if (!Valid(channel)) return;
    Mix_HaltChannel(channel);
    paused_[channel] = false;
}
bool MixerAudioBackend::Busy(int channel) const {
    // A paused channel still counts as playing for the mixer, so Busy is true for it.
    return Valid(channel) && Mix_Playing(channel) != 0;
}
bool MixerAudioBackend::Paused(int channel) const {
    return Busy(channel) && paused_[channel];
}
void MixerAudioBackend::SetVolume(int channel, float volume) {
    if (!Valid(channel)) return;
    float v = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    // The mixer's volume has 128 steps: 0.3 gives 38.4, is stored as 38 and reads back as about
    // 0.297. The clamp matters below 0 too, as a negative value would only query the volume.
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}
float MixerAudioBackend::Volume(int channel) const {
    if (!Valid(channel)) return 0;
    return static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
}

}  // namespace engine
