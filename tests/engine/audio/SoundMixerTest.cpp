/*
 * Drives SoundMixer without a device: clips are added, started on channels and mixed by hand into
 * a buffer whose samples are then compared. Level clips show gain, summing and clipping, while
 * ramp clips carry their frame number in each sample, so a wrong position shows up as a wrong
 * value. Samples are interleaved, so frame i is at i * 2 on the left and i * 2 + 1 on the right. A
 * channel's place carries over from one mix to the next.
 */
#include "engine/audio/SoundMixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using engine::SoundMixer;

namespace {

// A stereo clip of frames frames, every sample at level.
std::vector<std::int16_t> Level(std::size_t frames, std::int16_t level) {
    return std::vector<std::int16_t>(frames * 2, level);
}

// A stereo clip whose frame i holds i on the left and -i on the right.
std::vector<std::int16_t> Ramp(std::size_t frames) {
    std::vector<std::int16_t> s;
    for (std::size_t i = 0; i < frames; ++i) {
        s.push_back(static_cast<std::int16_t>(i));
        s.push_back(static_cast<std::int16_t>(-static_cast<int>(i)));
    }
    return s;
}

std::vector<std::int16_t> Mix(SoundMixer& m, int frames) {
    // Filled with a value other than silence, so frames that the mixer leaves unwritten do not
    // pass for zeros.
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2, 12345);
    m.Mix(out.data(), frames);
    return out;
}

}  // namespace

TEST(SoundMixerTest, SumsScalesAndClipsThePlayingChannels) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::int16_t, float>> channels;  // level, volume
        std::int16_t expected;
    };
    // Sums need more than 16 bits before they are clipped: 30000 + 30000 = 60000 becomes 32767,
    // where wrapping round would give -5536.
    const Case cases[] = {
        {"nothing playing is silence", {}, 0},
        {"one channel at full volume", {{1000, 1.f}}, 1000},
        {"half volume", {{1000, 0.5f}}, 500},
        {"volume 0 is silent", {{1000, 0.f}}, 0},
        {"a volume over 1 counts as 1", {{1000, 3.f}}, 1000},
        {"two channels add", {{1000, 1.f}, {-300, 1.f}}, 700},
        {"loud sums clip at the top", {{30000, 1.f}, {30000, 1.f}}, 32767},
        {"and at the bottom", {{-30000, 1.f}, {-30000, 1.f}, {-1, 1.f}}, -32768},
        {"full scale stays full scale", {{-32768, 1.f}}, -32768},
    };
    for (const Case& c : cases) {
        SoundMixer m(4);
        // The 64-frame clips outlast the 32 frames mixed, so no channel ends within the buffer.
        for (auto [level, volume] : c.channels)
            ASSERT_GE(m.Play(m.AddClip(Level(64, level)), volume, false), 0);
        for (std::int16_t s : Mix(m, 32)) ASSERT_EQ(s, c.expected) << c.what;
    }
}

TEST(SoundMixerTest, AClipPlaysToItsEndThenFreesItsChannel) {
    SoundMixer m(2);
    const int clip = m.AddClip(Ramp(10));
    const int ch = m.Play(clip, 1, false);
    ASSERT_EQ(ch, 0);
    auto first = Mix(m, 6);
    // Index 10 is frame 5, the last of the six mixed.
    EXPECT_EQ(first[10], 5);
    EXPECT_EQ(first[11], -5) << "left and right stay apart";
    EXPECT_TRUE(m.Busy(ch));
    auto rest = Mix(m, 8);
    // Frames 6 to 9 fill indexes 0 to 7 of this buffer, and the silence starts at index 8.
    EXPECT_EQ(rest[0], 6) << "the next call goes on where the last stopped";
    EXPECT_EQ(rest[6], 9);
    for (std::size_t i = 8; i < rest.size(); ++i) EXPECT_EQ(rest[i], 0) << "silence after the end";
    EXPECT_FALSE(m.Busy(ch));
    // A clip ending exactly at a buffer's end is over then, not a buffer later.
    m.Play(clip, 1, false);
    // The ten frames use up the clip exactly; the channel must not wait for another call to
    // notice.
    Mix(m, 10);
    EXPECT_FALSE(m.Busy(ch));
}

TEST(SoundMixerTest, ALoopWrapsAroundUntilStopped) {
    SoundMixer m(1);
    const int ch = m.Play(m.AddClip(Ramp(4)), 1, true);
    auto out = Mix(m, 10);
    // Ten frames of a 4-frame clip are two full rounds and a half, so the wrap happens twice
    // inside one call.
    const std::int16_t left[] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(out[i * 2], left[i]) << "frame " << i;
    EXPECT_TRUE(m.Busy(ch));
    m.Stop(ch);
    EXPECT_FALSE(m.Busy(ch));
    for (std::int16_t s : Mix(m, 4)) EXPECT_EQ(s, 0);
}

TEST(SoundMixerTest, APausedChannelHoldsItsPlace) {
    SoundMixer m(1);
    const int ch = m.Play(m.AddClip(Ramp(8)), 1, false);
    Mix(m, 3);
    m.Pause(ch);
    EXPECT_TRUE(m.Paused(ch));
    EXPECT_TRUE(m.Busy(ch)) << "a paused channel still holds its sound";
    for (std::int16_t s : Mix(m, 4)) EXPECT_EQ(s, 0);
    m.Resume(ch);
    // Frames 0 to 2 were heard before the pause. The four silent frames must not move the place
    // on, so frame 3 comes next.
    EXPECT_EQ(Mix(m, 1)[0], 3);
}

TEST(SoundMixerTest, ChannelsRunOutAndUnknownClipsPlayNothing) {
    SoundMixer m(2);
    const int clip = m.AddClip(Level(4, 1));
    EXPECT_EQ(m.Play(clip, 1, false), 0);
    EXPECT_EQ(m.Play(clip, 1, false), 1);
    EXPECT_EQ(m.Play(clip, 1, false), -1) << "all busy";
    EXPECT_EQ(m.Play(7, 1, false), -1);
    EXPECT_EQ(m.Play(-1, 1, false), -1);
    m.Stop(0);
    // The lowest free channel is given out, so 0 comes back although 1 is still busy.
    EXPECT_EQ(m.Play(clip, 1, false), 0) << "a stopped channel is free again";
    // Out-of-range channels are ignored rather than trusted.
    m.Stop(9);
    m.SetVolume(-1, 1);
    EXPECT_FALSE(m.Busy(9));
    EXPECT_EQ(m.Volume(9), 0);
}

TEST(SoundMixerTest, AVolumeChangeTakesEffectInTheNextMix) {
    SoundMixer m(1);
    const int ch = m.Play(m.AddClip(Level(100, 8000)), 1, true);
    EXPECT_EQ(Mix(m, 1)[0], 8000);
    m.SetVolume(ch, 0.25f);
    EXPECT_FLOAT_EQ(m.Volume(ch), 0.25f);
    // The level is 8000 * 0.25 = 2000 from the first frame on, with no fade from the old volume.
    EXPECT_EQ(Mix(m, 1)[0], 2000);
}

TEST(SoundMixerTest, MixesMoreFramesThanItsRoomInOneCall) {
    SoundMixer m(1, 16);
    m.Play(m.AddClip(Ramp(100)), 1, false);
    // With room for 16, 60 frames take three full rounds and 12 more. The ramp would show a frame
    // lost or repeated where they join.
    auto out = Mix(m, 60);
    for (int i = 0; i < 60; ++i) ASSERT_EQ(out[i * 2], i);
}

TEST(SoundMixerTest, AnEmptyClipEndsAtOnceEvenWhenLooped) {
    SoundMixer m(1);
    // Wrapping to the start of a clip with no frames never moves forward, so a loop must end here
    // instead of spinning. Play still hands out a channel.
    const int ch = m.Play(m.AddClip({}), 1, true);
    ASSERT_EQ(ch, 0);
    for (std::int16_t s : Mix(m, 4)) EXPECT_EQ(s, 0);
    EXPECT_FALSE(m.Busy(ch));
}
