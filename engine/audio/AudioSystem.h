#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"

namespace engine {

// The sounds of one runtime: clips loaded once by resource path ("Audio/<file>", a .wav or
// .ogg in the asset roots), sources started at a volume with or without looping, and a
// master volume applied at once to everything playing (sounds still start while it is 0).
// Silent until a device backend is installed (AudioSubsystem does that in windowed runs).
class AudioSystem : public RuntimeModule {
  public:
    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem() override;
    static AudioSystem& Get();

    // Replaces the backend; the clips loaded so far are loaded again into the new one (a
    // device opened after the first clips were asked for plays them too).
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *backend_; }
    bool Silent() const { return backend_->Silent(); }

    // The clip for a resource path, loaded on first ask; null when missing (logged once).
    std::shared_ptr<AudioClip> Load(std::string_view path);
    // Loads every path now; returns how many were found.
    int Preload(const std::vector<std::string>& paths);

    // Starts a sound; an empty source when the clip is missing or every channel is busy.
    AudioSource Play(std::string_view path, float volume = 1, bool loop = false);
    AudioSource Play(const AudioClip& clip, float volume = 1, bool loop = false);
    void StopAll();
    int PlayingCount() const;

    void SetMasterVolume(float volume);
    float MasterVolume() const { return master_; }

    // What AudioSource forwards to.
    bool IsPlaying(const AudioSource& s) const;
    bool IsPaused(const AudioSource& s) const;
    void Pause(const AudioSource& s);
    void Resume(const AudioSource& s);
    void Stop(const AudioSource& s);
    void SetVolume(const AudioSource& s, float volume);

  private:
    bool Live(const AudioSource& s) const;
    static float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

    // Looked up by a view: playing a loaded sound by its path builds no string.
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };

    Runtime& runtime_;
    int hook_ = 0;
    std::unique_ptr<AudioBackend> backend_;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>, PathHash, std::equal_to<>> clips_;
    std::vector<std::uint64_t> serials_;
    std::vector<float> volumes_;
    std::uint64_t nextSerial_ = 1;
    float master_ = 1;
};

}  // namespace engine
