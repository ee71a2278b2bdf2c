/*
 * Once Open has started the device, SDL calls Fill on the device's thread whenever it needs
 * samples, while the game calls the other methods. Both sides meet in mixer_, so the game's calls
 * defined here reach it through Locked. Load decodes a file to the device's rate and hands the
 * samples to the mixer, which gives back the clip id that Play takes.
 */
#include "engine/audio/DeviceAudioBackend.h"

#include <SDL.h>

#include <type_traits>

#include "engine/assets/Resources.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kRate = 44100;
constexpr Uint16 kBufferFrames = 1024;
}  // namespace

// The result is taken before the unlock, so it belongs to the locked state; a void f has nothing
// to store, hence two branches. Keep f short, as the device's thread may be waiting.
template <typename F>
auto DeviceAudioBackend::Locked(F f) const {
    SDL_LockAudioDevice(device_);
    if constexpr (std::is_void_v<decltype(f())>) {
        f();
        SDL_UnlockAudioDevice(device_);
    } else {
        auto result = f();
        SDL_UnlockAudioDevice(device_);
        return result;
    }
}

std::unique_ptr<DeviceAudioBackend> DeviceAudioBackend::Open(int channels) {
    // SDL counts subsystem starts, so this pairs with the quit in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write("Audio: SDL audio did not start (", SDL_GetError(), ")");
        return nullptr;
    }
    std::unique_ptr<DeviceAudioBackend> b(new DeviceAudioBackend(channels));
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &DeviceAudioBackend::Fill;
    want.userdata = b.get();
    // The device may pick its own rate and buffer; the mixer makes what it asks for.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device == 0) {
        Log::Write("Audio: no sound device (", SDL_GetError(), ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    b->device_ = device;
    b->rate_ = have.freq;
    // Fill may run from here on, so the fields are set first.
    SDL_PauseAudioDevice(device, 0);  // devices open paused
    return b;
}

DeviceAudioBackend::~DeviceAudioBackend() {
    // Closing ends the callbacks before mixer_, a member, is destroyed after this body.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DeviceAudioBackend::Fill(void* self, unsigned char* stream, int bytes) {
    auto* b = static_cast<DeviceAudioBackend*>(self);
    // A frame is two 16-bit samples, 4 bytes, so 4096 bytes ask for 1024 frames. SDL holds the
    // device's lock around the callback, so Locked is not needed.
    b->mixer_.Mix(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

int DeviceAudioBackend::Load(const std::string& file, double& seconds) {
    // Decoded here, once, so that playing a clip takes nothing but a free channel.
    auto bytes = Resources::ReadFile(file);
    std::vector<std::int16_t> stereo;
    std::string why = "cannot read the file";
    if (!bytes || !SoundDecoder::Decode(*bytes, rate_, stereo, why)) {
        Log::Write("Audio: cannot load ", file, " (", why, ")");
        return -1;
    }
    // The size counts both sides: 88200 samples at a rate of 44100 are 44100 frames, one second.
    seconds = static_cast<double>(stereo.size() / 2) / rate_;
    // Only the handover is locked; the slow decoding above does not hold up the sounds already
    // playing.
    return Locked([&] { return mixer_.AddClip(std::move(stereo)); });
}

int DeviceAudioBackend::Play(int clip, float volume, bool loop) {
    return Locked([&] { return mixer_.Play(clip, volume, loop); });
}
void DeviceAudioBackend::Pause(int channel) {
    Locked([&] { mixer_.Pause(channel); });
}
void DeviceAudioBackend::Resume(int channel) {
    Locked([&] { mixer_.Resume(channel); });
}
void DeviceAudioBackend::Stop(int channel) {
    Locked([&] { mixer_.Stop(channel); });
}
bool DeviceAudioBackend::Busy(int channel) const {
    return Locked([&] { return mixer_.Busy(channel); });
}
bool DeviceAudioBackend::Paused(int channel) const {
    return Locked([&] { return mixer_.Paused(channel); });
}
void DeviceAudioBackend::SetVolume(int channel, float volume) {
    Locked([&] { mixer_.SetVolume(channel, volume); });
}
float DeviceAudioBackend::Volume(int channel) const {
    return Locked([&] { return mixer_.Volume(channel); });
}

}  // namespace engine
