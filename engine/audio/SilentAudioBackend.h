#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// No device: sounds "play" for their length in real time, so game logic that asks whether
// a sound is playing behaves as with one. For headless runs, tests and machines without a
// sound device.
class SilentAudioBackend : public AudioBackend {
  public:
    explicit SilentAudioBackend(int channels = 32);

    bool Silent() const override { return true; }
    int ChannelCount() const override { return static_cast<int>(channels_.size()); }
    int Load(const std::string& file, double& seconds) override;
    int Play(int clip, float volume, bool loop) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void Stop(int channel) override;
    bool Busy(int channel) const override;
    bool Paused(int channel) const override;
    void SetVolume(int channel, float volume) override;
    float Volume(int channel) const override;
    void Advance(double seconds) override;

  private:
    struct Channel {
        bool busy = false, paused = false, loop = false;
        double left = 0;
        float volume = 1;
    };
    bool Valid(int channel) const {
        return channel >= 0 && channel < static_cast<int>(channels_.size());
    }
    std::vector<double> clips_;
    std::vector<Channel> channels_;
};

}  // namespace engine
