/*
 * Builds small WAV and Ogg byte strings and checks the lengths read from them, then plays silent
 * clips through the audio system. The fixture writes two WAVs below a temporary folder and makes
 * it the sole resource root, so tests name clips by path without an extension. On the silent
 * backend a sound ages as the runtime is stepped, so a test plays, calls Run and then looks at the
 * handles it kept. The device test waits on the real clock instead. The resource roots outlive a
 * test, so the fixture saves them first and puts them back last.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/DeviceAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundFileInfo.h"
#include "engine/core/Runtime.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
constexpr double kFrame = 1 / 60.0;

// Appends the low bytes of v, lowest first, as RIFF and Ogg store their numbers: 22050 is 0x5622,
// so two bytes give 0x22, 0x56. More than 4 bytes would shift a 32-bit value too far.
void Put(std::string& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A silent 16-bit PCM WAV of the given length.
std::string Wav(double seconds, int rate = 22050, int channels = 1) {
    // The fraction of a frame is dropped: 0.75 s at 22050 Hz gives 16537 frames, not 16537.5, so
    // lengths are compared with a tolerance.
    std::uint32_t frames = static_cast<std::uint32_t>(seconds * rate);
    std::uint32_t data = frames * channels * 2;
    std::string b = "RIFF";
    // The RIFF size leaves out its own 8 leading bytes. The full header is 44 bytes, with the
    // "data" tag at 36 and its size at 40, offsets which the file length test edits directly.
    Put(b, 36 + data, 4);
    b += "WAVEfmt ";
    Put(b, 16, 4);
    Put(b, 1, 2);
    Put(b, channels, 2);
    Put(b, rate, 4);
    // Bytes per second. For Wav(0.5) that is 22050 * 1 * 2 = 44100, and 22050 data bytes over it
    // give back 0.5 s.
    Put(b, rate * channels * 2, 4);
    Put(b, channels * 2, 2);
    Put(b, 16, 2);
    b += "data";
    Put(b, data, 4);
    b.append(data, '\0');
    return b;
}

struct AudioSystemTest : ::testing::Test {
    // The process id keeps test processes running side by side out of each other's folders.
    fs::path root =
        fs::path(::testing::TempDir()) / ("pia_audio_roots_" + std::to_string(::getpid()));
    // Member initializers run before the constructor's body, so this holds the roots from before
    // SetRoots replaces them.
    std::vector<std::string> oldRoots = Resources::Roots();
    Runtime rt;
    AudioSystem& audio = AudioSystem::Get();

    AudioSystemTest() {
        fs::create_directories(root / "Audio");
        // The unnamed stream closes at the end of the statement, so the file is complete before a
        // test loads it.
        std::ofstream(root / "Audio" / "hit.wav", std::ios::binary) << Wav(0.5);
        std::ofstream(root / "Audio" / "reel.wav", std::ios::binary) << Wav(2.0, 44100, 2);
        Resources::SetRoots({root.string()});
    }
    ~AudioSystemTest() override {
        // Members are destroyed after this body, so the runtime is told to quit here, while the
        // roots and files still exist.
        rt.Quit();
        Resources::SetRoots(oldRoots);
        fs::remove_all(root);
    }
    void Run(double seconds) {
        // Adding a half rounds to the nearest frame; plain truncation could lose one when the
        // division lands just below a whole number. Run(0.4) makes 24 steps.
        int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) rt.Step(kFrame);
    }
};
}  // namespace

TEST(SoundFileInfo, ReadsLengthsFromHeaders) {
    EXPECT_NEAR(SoundFileInfo::WavDuration(Wav(0.5)), 0.5, 1e-4);
    EXPECT_NEAR(SoundFileInfo::WavDuration(Wav(1.25, 44100, 2)), 1.25, 1e-4);
    // A negative result means that no length was found.
    EXPECT_LT(SoundFileInfo::WavDuration("RIFF....WAVEjunk"), 0);
    // Ogg: identification header (rate 48000), then a last page at granule 96000.
    std::string ogg = "OggS";
    // With the 4 tag bytes this makes 28: a 27-byte page header and a segment table of one entry.
    // The Vorbis packet starts right after it.
    ogg.append(24, '\0');
    ogg += "\x01vorbis";
    Put(ogg, 0, 4);
    ogg.push_back(2);
    Put(ogg, 48000, 4);
    ogg.append(20, '\0');
    ogg += "OggS";
    // Version 0, then flag 4, which marks the stream's last page. The 64-bit granule position
    // follows as two halves, low first: 96000 samples / 48000 Hz = 2 s.
    ogg.push_back(0);
    ogg.push_back(4);
    Put(ogg, 96000, 4);
    Put(ogg, 0, 4);
    ogg.append(10, '\0');
    EXPECT_NEAR(SoundFileInfo::OggDuration(ogg), 2.0, 1e-9);
    EXPECT_LT(SoundFileInfo::OggDuration("OggS no header"), 0);
}

// A file's length comes from its first bytes where they hold it, and is the same as from all
// of its bytes in every case.
TEST(SoundFileInfo, FilesGiveTheLengthOfTheirBytes) {
    // Offset 36 lies between the format chunk and "data", so the 9008 inserted bytes push the data
    // chunk out to offset 9044.
    std::string listFirst = Wav(0.5);
    std::string list = "LIST";
    Put(list, 9000, 4);
    list.append(9000, 'x');
    listFirst.insert(36, list);  // before the sound: past the first bytes read
    std::string streamed = Wav(0.75);
    streamed.replace(40, 4, "\xff\xff\xff\xff");  // a size left open: the rest of the file
    const std::pair<const char*, std::string> cases[] = {
        {"plain", Wav(0.5)},
        {"stereo", Wav(1.25, 44100, 2)},
        {"list first", listFirst},
        {"streamed", streamed},
        {"cut short", Wav(0.5).substr(0, 30)},
        {"no wav", "RIFF....WAVEjunk"},
    };
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("tw_lengths_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const std::string file = (dir / (std::string(name) + ".wav")).string();
        std::ofstream(file, std::ios::binary) << bytes;
        // Compared exactly, since both ways must reach the same number, including the value
        // returned for bytes that hold no sound.
        EXPECT_EQ(SoundFileInfo::Duration(file), SoundFileInfo::WavDuration(bytes));
    }
    EXPECT_NEAR(SoundFileInfo::Duration((dir / "list first.wav").string()), 0.5, 1e-4);
    EXPECT_NEAR(SoundFileInfo::Duration((dir / "streamed.wav").string()), 0.75, 1e-4);
    EXPECT_LT(SoundFileInfo::Duration((dir / "missing.wav").string()), 0);
    fs::remove_all(dir);
}

TEST_F(AudioSystemTest, ClipsLoadOnceByResourcePath) {
    auto a = audio.Load("Audio/hit");
    ASSERT_TRUE(a);
    EXPECT_NEAR(a->Length(), 0.5, 1e-3);
    EXPECT_EQ(audio.Load("Audio/hit"), a);
    EXPECT_FALSE(audio.Load("Audio/none"));
    EXPECT_FALSE(audio.Play("Audio/none")) << "a missing clip gives no source";
    // The count takes in a clip that was loaded before and leaves out the missing one.
    EXPECT_EQ(audio.Preload({"Audio/hit", "Audio/reel", "Audio/none"}), 2);
}

TEST_F(AudioSystemTest, SilentSoundsLastAsLongAsTheirClip) {
    ASSERT_TRUE(audio.Silent());
    AudioSource once = audio.Play("Audio/hit", 0.8f);
    AudioSource loop = audio.Play("Audio/hit", 1, true);
    ASSERT_TRUE(once);
    EXPECT_TRUE(once.IsPlaying());
    // The clip lasts 30 frames: 24 have passed here, and 36 after the next Run.
    Run(0.4);
    EXPECT_TRUE(once.IsPlaying());
    Run(0.2);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(loop.IsPlaying()) << "loops never run out";
    loop.Stop();
    EXPECT_FALSE(loop.IsPlaying());
    EXPECT_EQ(audio.PlayingCount(), 0);
}

TEST_F(AudioSystemTest, PausedTimeDoesNotCount) {
    AudioSource s = audio.Play("Audio/hit");
    Run(0.25);
    s.Pause();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(s.IsPaused());
    // This second would outlast the clip if it counted. Played time is 0.25 s before the pause,
    // 0.45 s after the next Run and 0.55 s after the last, past the clip's 0.5 s.
    Run(1);
    s.Resume();
    EXPECT_TRUE(s.IsPlaying());
    Run(0.2);
    EXPECT_TRUE(s.IsPlaying());
    Run(0.1);
    EXPECT_FALSE(s.IsPlaying());
    s.Resume();  // an ended source ignores everything
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSystemTest, MasterVolumeAppliesAtOnceAndMutedSoundsStillStart) {
    AudioSource a = audio.Play("Audio/reel", 0.5f, true);
    auto& backend = audio.Backend();
    EXPECT_FLOAT_EQ(backend.Volume(a.Channel()), 0.5f);
    // The backend gets a sound's own volume times the master, so raising the master again brings
    // back 0.5 and 0.7 without a new SetVolume.
    audio.SetMasterVolume(0);
    EXPECT_FLOAT_EQ(backend.Volume(a.Channel()), 0);
    AudioSource b = audio.Play("Audio/hit", 0.7f);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_FLOAT_EQ(backend.Volume(b.Channel()), 0);
    audio.SetMasterVolume(1);
    EXPECT_FLOAT_EQ(backend.Volume(a.Channel()), 0.5f);
    EXPECT_FLOAT_EQ(backend.Volume(b.Channel()), 0.7f);
    b.SetVolume(0.2f);
    EXPECT_FLOAT_EQ(backend.Volume(b.Channel()), 0.2f);
}

TEST_F(AudioSystemTest, ThirtyTwoOneShotsOverlapAndOldHandlesStayDead) {
    std::vector<AudioSource> shots;
    for (int i = 0; i < 32; ++i) shots.push_back(audio.Play("Audio/hit"));
    for (auto& s : shots) EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(audio.PlayingCount(), 32);
    EXPECT_FALSE(audio.Play("Audio/hit")) << "every channel is busy";
    Run(0.6);
    EXPECT_EQ(audio.PlayingCount(), 0);
    AudioSource next = audio.Play("Audio/reel");
    ASSERT_TRUE(next);
    // Both handles now name the same channel number, so a handle must tell its own sound from a
    // later one there. Otherwise the Stop below would silence the new sound.
    EXPECT_EQ(next.Channel(), shots[0].Channel()) << "a freed channel is used again";
    EXPECT_FALSE(shots[0].IsPlaying()) << "the old handle does not see the new sound";
    shots[0].Stop();
    EXPECT_TRUE(next.IsPlaying());
}

TEST_F(AudioSystemTest, ClipsLoadedBeforeABackendChangePlayOnTheNewOne) {
    auto hit = audio.Load("Audio/hit");  // 0.5 s
    ASSERT_TRUE(hit);
    audio.Load("Audio/none");  // a miss stays a miss
    // The new backend already holds another sound, so its clip numbers differ from the old.
    auto next = std::make_unique<SilentAudioBackend>();
    double seconds = 0;
    // Loaded straight into the backend, so reel takes number 0 there without the audio system
    // knowing of it.
    ASSERT_EQ(next->Load((root / "Audio" / "reel.wav").string(), seconds), 0);
    audio.SetBackend(std::move(next));
    auto again = audio.Load("Audio/hit");
    ASSERT_TRUE(again);
    EXPECT_NE(again->Id(), hit->Id()) << "loaded again into the new backend";
    AudioSource s = audio.Play(*hit);  // the handle kept from before
    ASSERT_TRUE(s);
    // After 0.4 s the short clip still plays; after 0.7 s it is over, while reel would go on to 2
    // s.
    Run(0.4);
    EXPECT_TRUE(s.IsPlaying());
    Run(0.3);
    EXPECT_FALSE(s.IsPlaying()) << "the 0.5 s sound played, not the 2 s one of the old number";
}

TEST_F(AudioSystemTest, DeviceBackendPlaysOnADevice) {
    // The tests run with SDL's dummy audio driver; without any device this is skipped.
    {
        auto device = DeviceAudioBackend::Open();
        if (!device) GTEST_SKIP() << "no device opens";
        audio.SetBackend(std::move(device));
        EXPECT_FALSE(audio.Silent());
        auto clip = audio.Load("Audio/reel");
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->Length(), 2.0, 0.05);
        // Looped, so it cannot run out on the device's own clock before the pause and stop checks.
        AudioSource s = audio.Play(*clip, 1, true);
        ASSERT_TRUE(s);
        EXPECT_TRUE(s.IsPlaying());
        s.Pause();
        EXPECT_TRUE(s.IsPaused());
        s.Resume();
        audio.SetMasterVolume(0);
        EXPECT_FLOAT_EQ(audio.Backend().Volume(s.Channel()), 0);
        s.Stop();
        EXPECT_FALSE(s.IsPlaying());
        // Ogg Vorbis decodes on load; a short sound ends by itself as the device plays it.
        fs::copy_file(fs::path(TW_SOURCE_DIR) / "tests/fixtures/audio/tone.ogg",
                      root / "Audio" / "tone.ogg", fs::copy_options::overwrite_existing);
        auto tone = audio.Load("Audio/tone");
        ASSERT_TRUE(tone);
        EXPECT_NEAR(tone->Length(), 0.25, 0.01);
        AudioSource t = audio.Play(*tone);
        ASSERT_TRUE(t);
        // No frames are stepped here; the wait is at most 300 * 10 ms and ends early once the
        // sound does.
        for (int i = 0; i < 300 && t.IsPlaying(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(t.IsPlaying()) << "still playing after 3 s";
        audio.SetBackend(nullptr);  // closes the device
        EXPECT_TRUE(audio.Silent());
    }
}
