#pragma once

#include <cstdint>

namespace engine {

// A handle to one playing sound of the current runtime's AudioSystem. Empty when Play gave
// none; a handle whose sound ended or was stopped reads as not playing and does nothing,
// even after its channel plays something else.
class AudioSource {
  public:
    AudioSource() = default;
    AudioSource(int channel, std::uint64_t serial) : channel_(channel), serial_(serial) {}

    explicit operator bool() const { return channel_ >= 0; }
    bool IsPlaying() const;  // sounding now (paused: false)
    bool IsPaused() const;
    void Pause() const;
    void Resume() const;
    void Stop() const;
    void SetVolume(float volume) const;

    int Channel() const { return channel_; }
    std::uint64_t Serial() const { return serial_; }

  private:
    int channel_ = -1;
    std::uint64_t serial_ = 0;
};

}  // namespace engine
