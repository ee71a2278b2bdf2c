#pragma once

#include <string>

namespace engine {

// Where sounds really go: a device (SDL audio) or nowhere (silent, but timed). Clips and
// channels are small numbers the backend hands out; a channel plays one clip at a time.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual bool Silent() const = 0;
    virtual int ChannelCount() const = 0;
    // Loads a sound file; the clip id, or -1 with nothing loaded. seconds = its length.
    virtual int Load(const std::string& file, double& seconds) = 0;
    // Starts a clip on a free channel; the channel, or -1 when all are busy.
    virtual int Play(int clip, float volume, bool loop) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void Stop(int channel) = 0;
    // Still holding its sound (paused counts).
    virtual bool Busy(int channel) const = 0;
    virtual bool Paused(int channel) const = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual float Volume(int channel) const = 0;
    // Real time passed (the silent backend ends its sounds by their length).
    virtual void Advance(double seconds) {}
};

}  // namespace engine
