#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Sounds through SDL_mixer on the default device: every clip decoded once into memory,
// one mixer channel per playing source.
class MixerAudioBackend : public AudioBackend {
  public:
    // Starts SDL audio and opens the default device; null when it cannot.
    static std::unique_ptr<MixerAudioBackend> Open(int channels = 32);
    ~MixerAudioBackend() override;

    bool Silent() const override { return false; }
    int ChannelCount() const override { return channels_; }
    int Load(const std::string& file, double& seconds) override;
    int Play(int clip, float volume, bool loop) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void Stop(int channel) override;
    bool Busy(int channel) const override;
    bool Paused(int channel) const override;
    void SetVolume(int channel, float volume) override;
    float Volume(int channel) const override;

  private:
    explicit MixerAudioBackend(int channels) : channels_(channels), paused_(channels, false) {}
    bool Valid(int channel) const { return channel >= 0 && channel < channels_; }

    int channels_;
    std::vector<Mix_Chunk*> chunks_;
    // Our own record: the mixer stamps a pause with the tick count, which reads 0 (not
    // paused) in the first millisecond after SDL's timer starts.
    std::vector<bool> paused_;
    double bytesPerSecond_ = 0;
};

}  // namespace engine
