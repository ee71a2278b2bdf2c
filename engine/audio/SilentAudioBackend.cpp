/*
 * Keeps time instead of making sound: a clip is just its length in seconds, and a channel counts
 * down what is left of it. Play fills the first free channel, and Advance, given the time passed,
 * frees it once the length is used up. Looping sounds stay busy until Stop.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/SoundFileInfo.h"

namespace engine {

SilentAudioBackend::SilentAudioBackend(int channels) : channels_(channels > 0 ? channels : 1) {}

int SilentAudioBackend::Load(const std::string& file, double& seconds) {
    seconds = SoundFileInfo::Duration(file);
    if (seconds < 0) return -1;
    clips_.push_back(seconds);
    return static_cast<int>(clips_.size()) - 1;
}

int SilentAudioBackend::Play(int clip, float volume, bool loop) {
    if (clip < 0 || clip >= static_cast<int>(clips_.size())) return -1;
    for (size_t i = 0; i < channels_.size(); ++i) {
        Channel& c = channels_[i];
        if (c.busy) continue;
        c = {true, false, loop, clips_[clip], volume};
        return static_cast<int>(i);
    }
    // With every channel busy the new sound is refused; none is cut off for it.
    return -1;
}

void SilentAudioBackend::Pause(int channel) {
    if (Valid(channel) && channels_[channel].busy) channels_[channel].paused = true;
}
void SilentAudioBackend::Resume(int channel) {
    if (Valid(channel)) channels_[channel].paused = false;
}
void SilentAudioBackend::Stop(int channel) {
    if (Valid(channel)) channels_[channel] = {};
}
bool SilentAudioBackend::Busy(int channel) const {
    return Valid(channel) && channels_[channel].busy;
}
bool SilentAudioBackend::Paused(int channel) const {
    return Valid(channel) && channels_[channel].busy && channels_[channel].paused;
}
void SilentAudioBackend::SetVolume(int channel, float volume) {
    if (Valid(channel)) channels_[channel].volume = volume;
}
float SilentAudioBackend::Volume(int channel) const {
    return Valid(channel) ? channels_[channel].volume : 0;
}

void SilentAudioBackend::Advance(double seconds) {
    for (auto& c : channels_) {
        if (!c.busy || c.paused || c.loop) continue;
        c.left -= seconds;
        // The margin absorbs rounding: a 1 second clip advanced ten times by 0.1 has about 1.4e-16
        // left and would otherwise stay busy for one more frame.
        if (c.left <= 1e-9) c = {};
    }
}

}  // namespace engine
