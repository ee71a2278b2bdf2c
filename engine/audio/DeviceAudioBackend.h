#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundMixer.h"

namespace engine {

// Sounds on the default device through SDL's own audio: every clip is decoded into memory
// when it is loaded, and a SoundMixer on the device's thread sums the playing channels.
class DeviceAudioBackend : public AudioBackend {
  public:
    // Starts SDL audio and opens the default device; null when it cannot.
    static std::unique_ptr<DeviceAudioBackend> Open(int channels = 32);
    ~DeviceAudioBackend() override;

    bool Silent() const override { return false; }
    int ChannelCount() const override { return mixer_.ChannelCount(); }
    int Load(const std::string& file, double& seconds) override;
    int Play(int clip, float volume, bool loop) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void Stop(int channel) override;
    bool Busy(int channel) const override;
    bool Paused(int channel) const override;
    void SetVolume(int channel, float volume) override;
    float Volume(int channel) const override;

    int Rate() const { return rate_; }

  private:
    explicit DeviceAudioBackend(int channels) : mixer_(channels) {}
    static void Fill(void* self, unsigned char* stream, int bytes);

    // Runs f under the device's lock: the mixer is shared with the device's thread.
    template <typename F>
    auto Locked(F f) const;

    SoundMixer mixer_;
    unsigned device_ = 0;
    int rate_ = 0;
};

}  // namespace engine
