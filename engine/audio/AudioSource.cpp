/*
 * Forwards playback queries and commands to the current runtime's AudioSystem, passing the source
 * itself as the key; without a system, queries answer false and commands do nothing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {
// Looked up on every call, so no pointer outlives its runtime; HasCurrent comes first because
// Current needs one.
AudioSystem* System() {
    return Runtime::HasCurrent() ? Runtime::Current().FindModule<AudioSystem>() : nullptr;
}
}  // namespace

bool AudioSource::IsPlaying() const {
    auto* s = System();
    return s && s->IsPlaying(*this);
}
bool AudioSource::IsPaused() const {
    auto* s = System();
    return s && s->IsPaused(*this);
}
void AudioSource::Pause() const {
    if (auto* s = System()) s->Pause(*this);
}
void AudioSource::Resume() const {
    if (auto* s = System()) s->Resume(*this);
}
void AudioSource::Stop() const {
    if (auto* s = System()) s->Stop(*this);
}
void AudioSource::SetVolume(float volume) const {
    if (auto* s = System()) s->SetVolume(*this, volume);
}

}  // namespace engine
