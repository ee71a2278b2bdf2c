#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Mixes decoded clips into interleaved stereo 16-bit frames: each channel plays one clip at
// its volume, to the clip's end or looping, and may be paused; the sum is clipped to the
// sample range. Knows no device: the caller serialises access with the thread that mixes.
class SoundMixer {
  public:
    // Room for mixing up to maxFrames a call without taking memory while mixing.
    explicit SoundMixer(int channels, int maxFrames = 4096);

    // Takes a clip of interleaved stereo samples; its id.
    int AddClip(std::vector<std::int16_t> stereo);
    int ClipCount() const { return static_cast<int>(clips_.size()); }
    std::size_t ClipFrames(int clip) const;

    int ChannelCount() const { return static_cast<int>(channels_.size()); }
    // Starts a clip on the first free channel; the channel, or -1 when none is free or the
    // clip is unknown.
    int Play(int clip, float volume, bool loop);
    void Pause(int channel);
    void Resume(int channel);
    void Stop(int channel);
    bool Busy(int channel) const;
    bool Paused(int channel) const;
    void SetVolume(int channel, float volume);
    float Volume(int channel) const;

    // Writes frames of the mix (2 samples each) to out; silence where nothing plays.
    void Mix(std::int16_t* out, int frames);

  private:
    struct Channel {
        int clip = -1;       // -1: free
        std::size_t at = 0;  // next frame
        float volume = 1;
        bool loop = false, paused = false;
    };
    bool Valid(int channel) const {
        return channel >= 0 && channel < static_cast<int>(channels_.size());
    }
    void MixChunk(std::int16_t* out, int frames);

    std::vector<std::vector<std::int16_t>> clips_;
    std::vector<Channel> channels_;
    std::vector<std::int32_t> sum_;
};

}  // namespace engine
