#pragma once

#include <map>

#include "engine/audio/AudioSource.h"
#include "game/app/AudioConfigItem.h"
#include "game/app/frame/AUDIO_SFX.h"
#include "game/app/frame/VIBRATE_TYPE.h"

namespace tw {

class ConfigManager;
class SaveManager;

// Plays sound effects by id from the audio table and owns the sound and vibration switches.
class AudioManager {
  public:
    AudioManager(const ConfigManager& config, SaveManager& save);

    std::map<int, AudioConfigItem> configs;
    std::map<int, engine::AudioSource> loop_audios;

    // The playing source, or none for an id without a row.
    engine::AudioSource PlaySFX(int name, bool loop = false);
    engine::AudioSource PlaySFX(AUDIO_SFX name, bool loop = false) {
        return PlaySFX(static_cast<int>(name), loop);
    }
    void ToggleMute();
    bool IsMute() const;
    void ToggleVibrate();
    bool IsVibrate() const;
    void Vibrate(VIBRATE_TYPE type);
    void PauseLoopAudio(int name);
    void ResumeLoopAudio(int name);
    // Loads every clip of the table once (start-up warm-up).
    void PreloadClips();

  private:
    void InitAudios(const ConfigManager& config);
    SaveManager& save_;
};

}  // namespace tw
