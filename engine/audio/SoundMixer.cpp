/*
 * Plays stored clips over a fixed set of channels and adds them up into one stereo stream. Play
 * points a free channel at a clip, Mix cuts a request into pieces the sum buffer can hold, and
 * each piece advances the playing channels and clears those whose clip has ended. Clip ids and
 * channel numbers are plain indexes; one out of range is ignored or answered with 0, false or -1.
 */
#include "engine/audio/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Volumes in 16.16 fixed point: exact at 0 and 1; a sample times a gain fits 32 bits, and
// so does the sum of thousands of channels once each product is shifted back.
constexpr int kUnity = 1 << 16;

// Rounds to the nearest step: 0.5 gives 32768, and a sample of 1000 then mixes as 1000 * 32768 >>
// 16 = 500.
int Gain(float volume) {
    const float v = std::clamp(volume, 0.f, 1.f);
    return static_cast<int>(std::lround(v * kUnity));
}
}  // namespace

// Both sizes are raised to at least 1, because Mix would never finish if a chunk held no frames.
SoundMixer::SoundMixer(int channels, int maxFrames)
    : channels_(static_cast<std::size_t>(std::max(channels, 1))),
      sum_(static_cast<std::size_t>(std::max(maxFrames, 1)) * 2) {}

int SoundMixer::AddClip(std::vector<std::int16_t> stereo) {
    // A trailing left sample without its right one is dropped, so size / 2 is a whole number of
    // frames.
    if (stereo.size() % 2) stereo.pop_back();
    clips_.push_back(std::move(stereo));
    return static_cast<int>(clips_.size()) - 1;
}

std::size_t SoundMixer::ClipFrames(int clip) const {
    if (clip < 0 || clip >= ClipCount()) return 0;
    return clips_[static_cast<std::size_t>(clip)].size() / 2;
}

// Looping is refused for an empty clip, since MixChunk would rewind it forever without filling a
// frame.
int SoundMixer::Play(int clip, float volume, bool loop) {
    if (clip < 0 || clip >= ClipCount()) return -1;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Channel& c = channels_[i];
        if (c.clip >= 0) continue;
        // An empty clip ends at once but still counts as started.
        c = {clip, 0, std::clamp(volume, 0.f, 1.f), loop && ClipFrames(clip) > 0, false};
        return static_cast<int>(i);
    }
    return -1;
}

void SoundMixer::Pause(int channel) {
    if (Busy(channel)) channels_[static_cast<std::size_t>(channel)].paused = true;
}
void SoundMixer::Resume(int channel) {
    if (Valid(channel)) channels_[static_cast<std::size_t>(channel)].paused = false;
}
void SoundMixer::Stop(int channel) {
    if (Valid(channel)) channels_[static_cast<std::size_t>(channel)] = {};
}
bool SoundMixer::Busy(int channel) const {
    return Valid(channel) && channels_[static_cast<std::size_t>(channel)].clip >= 0;
}
bool SoundMixer::Paused(int channel) const {
    return Busy(channel) && channels_[static_cast<std::size_t>(channel)].paused;
}
// On a free channel the value lasts only until Play sets its own.
void SoundMixer::SetVolume(int channel, float volume) {
    if (Valid(channel))
        channels_[static_cast<std::size_t>(channel)].volume = std::clamp(volume, 0.f, 1.f);
}
float SoundMixer::Volume(int channel) const {
    return Valid(channel) ? channels_[static_cast<std::size_t>(channel)].volume : 0;
}

void SoundMixer::Mix(std::int16_t* out, int frames) {
    const int most = static_cast<int>(sum_.size() / 2);
    while (frames > 0) {
        const int n = std::min(frames, most);
        MixChunk(out, n);
        out += static_cast<std::ptrdiff_t>(n) * 2;
        frames -= n;
    }
}

void SoundMixer::MixChunk(std::int16_t* out, int frames) {
    const std::size_t samples = static_cast<std::size_t>(frames) * 2;
    std::fill_n(sum_.begin(), samples, 0);
    for (Channel& c : channels_) {
        if (c.clip < 0 || c.paused) continue;
        const auto& clip = clips_[static_cast<std::size_t>(c.clip)];
        const std::size_t length = clip.size() / 2;
        const int gain = Gain(c.volume);
        std::size_t done = 0;
        // A looping clip may wrap several times in one buffer: at frame 90 of 100, a request for
        // 64 adds 10 frames, rewinds, then adds 54 more.
        while (done < static_cast<std::size_t>(frames)) {
            if (c.at >= length) {
                if (!c.loop) {
                    c = {};
                    break;
                }
                c.at = 0;
            }
            const std::size_t n = std::min(length - c.at, static_cast<std::size_t>(frames) - done);
            const std::int16_t* from = clip.data() + c.at * 2;
            std::int32_t* to = sum_.data() + done * 2;
            for (std::size_t i = 0; i < n * 2; ++i) to[i] += (from[i] * gain) >> 16;
            c.at += n;
            done += n;
        }
        // A clip that ends exactly here frees its channel now, not a buffer later.
        if (c.clip >= 0 && !c.loop && c.at >= length) c = {};
    }
    for (std::size_t i = 0; i < samples; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(sum_[i], -32768, 32767));
}

}  // namespace engine
