/*
 * Checks the sound and vibration switches against the shipped audio table, down to the volume the
 * player backend holds and the impacts the haptics recorder counts. A world fixture builds the
 * save manager and then the audio manager on one in-memory store, and can rebuild both to imitate
 * a new start of the game. Tests act through the audio manager and then look at the backend, the
 * recorder or the rebuilt managers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingHaptics.h"
#include "game/app/AudioManager.h"
#include "tests/game/GameWorld.h"

namespace tw::testing {
namespace {

constexpr int kLoop = static_cast<int>(AUDIO_SFX::CHOUJIANG_TURN_LOOP);

// The shipped audio table over a fresh record, the runtime's (silent) sound player and
// recorded haptics.
class AudioWorld : public GameWorld {
  public:
    // Not owned: the platform takes the recorder over, and this pointer just lets tests read its
    // counts.
    engine::RecordingHaptics* haptics = nullptr;

    AudioWorld() : GameWorld({.roots = engine::Resources::DefaultRoots()}) {
        auto h = std::make_unique<engine::RecordingHaptics>();
        // The raw pointer has to be taken before the move, which leaves h empty.
        haptics = h.get();
        engine::Platform::SetHaptics(std::move(h));
        Restart();
    }
    ~AudioWorld() {
        // The audio manager was built on the save manager and the world's runtime, so it goes
        // while those still exist; the base class is torn down after this body.
        Global::Singleton().audioManager.reset();
        engine::Platform::ResetToDefaults();
    }
    AudioManager& audio() { return *Global::Singleton().audioManager; }
    engine::AudioSystem& sound() { return rt.Module<engine::AudioSystem>(); }
    // The volume the player gives the source now.
    float Heard(const engine::AudioSource& s) { return sound().Backend().Volume(s.Channel()); }
    // A new start on the same store: the record and the sound manager read it again.
    void Restart() {
        auto& g = Global::Singleton();
        // The old audio manager goes before the save manager it was built with is replaced, and
        // the new one is built last because it needs the new record.
        g.audioManager.reset();
        g.saveManager = std::make_unique<SaveManager>(&store);
        g.audioManager = std::make_unique<AudioManager>(config(), *g.saveManager);
    }
};

TEST(AudioManagerTest, ANewPlayerHasSoundAndVibrationOn) {
    AudioWorld w;
    EXPECT_FALSE(w.audio().IsMute());
    EXPECT_TRUE(w.audio().IsVibrate());
    EXPECT_FLOAT_EQ(w.sound().MasterVolume(), 1);
}

TEST(AudioManagerTest, MutingSilencesAPlayingLoopAtOnceAndUnmutingBringsItBack) {
    AudioWorld w;
    engine::AudioSource loop = w.audio().PlaySFX(kLoop, true);
    ASSERT_TRUE(loop);
    // With the master volume at 1, the loop should be heard at exactly the volume of its row.
    const float volume = w.audio().configs.at(kLoop).volume;
    EXPECT_FLOAT_EQ(w.Heard(loop), volume);
    w.audio().ToggleMute();
    EXPECT_FLOAT_EQ(w.Heard(loop), 0) << "no frame passes before it falls silent";
    w.Run(2);
    EXPECT_TRUE(loop.IsPlaying()) << "the loop keeps its place, only silent";
    // Sounds started while muted start silent.
    engine::AudioSource click = w.audio().PlaySFX(AUDIO_SFX::CLICK);
    // The click is started after the mute, so silencing just the sources already playing would not
    // be enough.
    EXPECT_FLOAT_EQ(w.Heard(click), 0);
    w.audio().ToggleMute();
    EXPECT_FALSE(w.audio().IsMute());
    EXPECT_FLOAT_EQ(w.Heard(loop), volume);
}

TEST(AudioManagerTest, TheSwitchesAreSavedAtOnceAndReadAfterARestart) {
    AudioWorld w;
    w.audio().ToggleMute();
    w.audio().ToggleVibrate();
    // Nothing asks for a save between the toggles and this restart, so each toggle must have
    // written to the store by itself.
    w.Restart();
    EXPECT_TRUE(w.audio().IsMute());
    EXPECT_FALSE(w.audio().IsVibrate());
    EXPECT_FLOAT_EQ(w.sound().MasterVolume(), 0);
    EXPECT_FLOAT_EQ(w.Heard(w.audio().PlaySFX(kLoop, true)), 0);
    w.audio().ToggleMute();
    w.Restart();
    EXPECT_FALSE(w.audio().IsMute());
    EXPECT_FLOAT_EQ(w.sound().MasterVolume(), 1);
}

TEST(AudioManagerTest, VibrationFollowsItsSwitchForCutsOnly) {
    AudioWorld w;
    w.audio().Vibrate(VIBRATE_TYPE::FRUIT_CUT);
    EXPECT_EQ(w.haptics->LightImpactCount(), 1);
    w.audio().ToggleVibrate();
    w.audio().Vibrate(VIBRATE_TYPE::FRUIT_CUT);
    EXPECT_EQ(w.haptics->LightImpactCount(), 1);
    w.audio().ToggleVibrate();
    // The switch is on again here, so the count staying at 1 is due to the kind of vibration and
    // not to the switch.
    w.audio().Vibrate(static_cast<VIBRATE_TYPE>(7));
    EXPECT_EQ(w.haptics->LightImpactCount(), 1);
}

TEST(AudioManagerTest, TheFirstLoopOfAnIdIsPausedAndResumedByItsId) {
    AudioWorld w;
    engine::AudioSource first = w.audio().PlaySFX(kLoop, true);
    engine::AudioSource second = w.audio().PlaySFX(kLoop, true);
    ASSERT_TRUE(first && second);
    w.audio().PauseLoopAudio(kLoop);
    EXPECT_TRUE(first.IsPaused());
    EXPECT_TRUE(second.IsPlaying()) << "a second start of the same id is not remembered";
    // A frame passes to show that the update does not wake a paused loop or discard it as
    // finished.
    w.Run(1);
    EXPECT_TRUE(first.IsPaused());
    w.audio().ResumeLoopAudio(kLoop);
    EXPECT_TRUE(first.IsPlaying());
    // Ids without a remembered loop, or without a row, do nothing.
    w.audio().PauseLoopAudio(static_cast<int>(AUDIO_SFX::CLICK));
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_FALSE(w.audio().PlaySFX(9999, true));
    // A failed start must not leave an entry behind, or a later pause of that id would find a loop
    // that does not exist.
    EXPECT_EQ(w.audio().loop_audios.count(9999), 0u);
}

}  // namespace
}  // namespace tw::testing
