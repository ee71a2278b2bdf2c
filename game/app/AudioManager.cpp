/*
 * Maps the rows of the audio table to playable sounds and applies the saved mute and vibration
 * switches. Construction fills configs by id and sets the master volume from the save; PlaySFX
 * then looks a row up, hands its path and volume to the audio system and keeps looping sources for
 * pause and resume by id. Without a current runtime, loading, playing and volume changes are
 * skipped.
 */
#include "game/app/AudioManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "game/app/frame/ResourceHelper.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"

namespace tw {

namespace {
engine::AudioSystem* Audio() {
    return engine::Runtime::HasCurrent() ? &engine::Runtime::Current().Module<engine::AudioSystem>()
                                         : nullptr;
}
}  // namespace

AudioManager::AudioManager(const ConfigManager& config, SaveManager& save) : save_(save) {
    InitAudios(config);
}

void AudioManager::InitAudios(const ConfigManager& config) {
    const auto& table = config.audioConfig;
    for (size_t i = 0; i < table.id.size(); ++i) {
        AudioConfigItem item;
        item.id = table.id[i];
        // The columns may differ in length: a row beyond the end of file or volume gets an empty
        // name or full volume.
        item.file = i < table.file.size() ? table.file[i] : "";
        item.volume = i < table.volume.size() ? table.volume[i] : 1.f;
        item.path = ResourceHelper::audio_path + item.file;
        configs[item.id] = item;
    }
    if (auto* a = Audio()) a->SetMasterVolume(IsMute() ? 0.f : 1.f);
}

void AudioManager::PreloadClips() {
    auto* a = Audio();
    if (!a) return;
    std::vector<std::string> paths;
    for (auto& [id, item] : configs) paths.push_back(item.path);
    a->Preload(paths);
}

engine::AudioSource AudioManager::PlaySFX(int name, bool loop) {
    auto it = configs.find(name);
    if (it == configs.end()) return {};
    auto* a = Audio();
    if (!a) return {};
    engine::AudioSource src = a->Play(it->second.path, it->second.volume, loop);
    if (loop && src && loop_audios.find(name) == loop_audios.end()) loop_audios[name] = src;
    return src;
}

bool AudioManager::IsMute() const {
    return save_.playerData.mute != 0;
}

void AudioManager::ToggleMute() {
    // Swaps 0 and 1 (1 - 0 = 1, 1 - 1 = 0), so the stored flag has to be one of these two.
    save_.playerData.mute = 1 - save_.playerData.mute;
    save_.SaveData();
    if (auto* a = Audio()) a->SetMasterVolume(IsMute() ? 0.f : 1.f);
}

bool AudioManager::IsVibrate() const {
    return save_.playerData.vibrate != 0;
}

void AudioManager::ToggleVibrate() {
    save_.playerData.vibrate = 1 - save_.playerData.vibrate;
    save_.SaveData();
}

void AudioManager::Vibrate(VIBRATE_TYPE type) {
    // Types other than FRUIT_CUT give no haptic.
    if (type == VIBRATE_TYPE::FRUIT_CUT && IsVibrate()) engine::Platform::Haptics().LightImpact();
}

void AudioManager::PauseLoopAudio(int name) {
    auto it = loop_audios.find(name);
    if (it != loop_audios.end()) it->second.Pause();
}

void AudioManager::ResumeLoopAudio(int name) {
    auto it = loop_audios.find(name);
    if (it != loop_audios.end()) it->second.Resume();
}

}  // namespace tw
