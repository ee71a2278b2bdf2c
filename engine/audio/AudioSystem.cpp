/*
 * Keeps a table of clips by path and, for each backend channel, a serial and the volume of its
 * sound before the master is applied. Play turns a path into a clip, asks the backend for a
 * channel and stamps it with a fresh serial; the handle it returns carries both numbers. Calls
 * made with a handle pass through Live first, so an outdated one changes nothing. Clip ids and
 * channel numbers belong to one backend, which is why SetBackend rebuilds this state.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/assets/Resources.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

AudioSystem::AudioSystem(Runtime& runtime) : runtime_(runtime) {
    SetBackend(std::make_unique<SilentAudioBackend>());
    // Silent sounds run out by real time; first in the frame, before anyone asks.
    hook_ = runtime_.AddPhaseHook(FramePhase::Input, -900,
                                  [this] { backend_->Advance(runtime_.RealDeltaTime()); });
}

AudioSystem::~AudioSystem() {
    // The hook's lambda holds this, so it must not outlive the system.
    runtime_.RemovePhaseHook(hook_);
}

AudioSystem& AudioSystem::Get() {
    return Runtime::Current().Module<AudioSystem>();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<SilentAudioBackend>();
    std::vector<std::string> loaded;
    for (auto& [path, clip] : clips_)
        if (clip) loaded.push_back(path);
    // Old entries must go before Preload, since Load would return them with ids of the former
    // backend. Remembered misses go too, so those paths are looked for again when next asked for.
    clips_.clear();
    backend_ = std::move(backend);
    // Handles from before the swap go dead here: Play hands out serials from 1 up, so 0 matches
    // none of them.
    serials_.assign(backend_->ChannelCount(), 0);
    volumes_.assign(backend_->ChannelCount(), 1);
    Preload(loaded);
}

std::shared_ptr<AudioClip> AudioSystem::Load(std::string_view path) {
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second;
    std::string key(path);
    std::shared_ptr<AudioClip> clip;
    auto file = Resources::ResolveFile(key, {".wav", ".ogg"});
    if (!file) {
        Log::Write("Audio: no sound ", key);
    } else {
        double seconds = 0;
        int id = backend_->Load(*file, seconds);
        if (id >= 0)
            clip = std::make_shared<AudioClip>(key, *file, seconds, id);
        else
            Log::Write("Audio: cannot read ", *file);
    }
    clips_.emplace(key, clip);  // a miss is remembered too: logged once
    return clip;
}

int AudioSystem::Preload(const std::vector<std::string>& paths) {
    int found = 0;
    for (auto& p : paths)
        if (Load(p)) ++found;
    return found;
}

AudioSource AudioSystem::Play(std::string_view path, float volume, bool loop) {
    // A loaded clip is played through the table's own pointer: no count is taken.
    if (auto it = clips_.find(path); it != clips_.end())
        return it->second ? Play(*it->second, volume, loop) : AudioSource();
    auto clip = Load(path);
    return clip ? Play(*clip, volume, loop) : AudioSource();
}

AudioSource AudioSystem::Play(const AudioClip& clip, float volume, bool loop) {
    // A clip kept from before the backend changed plays as its path's clip of now.
    if (auto it = clips_.find(clip.name()); it == clips_.end() || it->second.get() != &clip)
        return it == clips_.end() || !it->second ? AudioSource() : Play(*it->second, volume, loop);
    volume = Clamp01(volume);
    // The table keeps the sound's own volume and the backend gets the product: 0.5 under a master
    // of 0.5 plays at 0.25, and raising the master to 1 later sends 0.5.
    int ch = backend_->Play(clip.Id(), volume * master_, loop);
    if (ch < 0 || ch >= static_cast<int>(serials_.size())) return {};
    serials_[ch] = nextSerial_++;
    volumes_[ch] = volume;
    return AudioSource(ch, serials_[ch]);
}

// The serial tells two sounds on one channel apart: if channel 3 had serial 7 and was reused with
// serial 8, the handle (3, 7) fails here. Busy catches a sound that ended by itself, as its serial
// stays in place.
bool AudioSystem::Live(const AudioSource& s) const {
    int ch = s.Channel();
    return ch >= 0 && ch < static_cast<int>(serials_.size()) && serials_[ch] == s.Serial() &&
           backend_->Busy(ch);
}

bool AudioSystem::IsPlaying(const AudioSource& s) const {
    return Live(s) && !backend_->Paused(s.Channel());
}
bool AudioSystem::IsPaused(const AudioSource& s) const {
    return Live(s) && backend_->Paused(s.Channel());
}
void AudioSystem::Pause(const AudioSource& s) {
    if (Live(s)) backend_->Pause(s.Channel());
}
void AudioSystem::Resume(const AudioSource& s) {
    if (Live(s)) backend_->Resume(s.Channel());
}
void AudioSystem::Stop(const AudioSource& s) {
    if (!Live(s)) return;
    backend_->Stop(s.Channel());
    serials_[s.Channel()] = 0;
}
void AudioSystem::SetVolume(const AudioSource& s, float volume) {
    if (!Live(s)) return;
    volumes_[s.Channel()] = Clamp01(volume);
    backend_->SetVolume(s.Channel(), volumes_[s.Channel()] * master_);
}

void AudioSystem::StopAll() {
    for (int ch = 0; ch < static_cast<int>(serials_.size()); ++ch) {
        if (backend_->Busy(ch)) backend_->Stop(ch);
        serials_[ch] = 0;
    }
}

int AudioSystem::PlayingCount() const {
    int n = 0;
    for (int ch = 0; ch < static_cast<int>(serials_.size()); ++ch)
        if (backend_->Busy(ch) && !backend_->Paused(ch)) ++n;
    return n;
}

void AudioSystem::SetMasterVolume(float volume) {
    master_ = Clamp01(volume);
    // Paused sounds count as busy (IsPaused relies on that), so they get the new level too.
    for (int ch = 0; ch < static_cast<int>(serials_.size()); ++ch)
        if (backend_->Busy(ch)) backend_->SetVolume(ch, volumes_[ch] * master_);
}

}  // namespace engine
