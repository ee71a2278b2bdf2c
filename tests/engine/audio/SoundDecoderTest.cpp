/*
 * Feeds whole sound files, held as byte strings, to SoundDecoder::Decode and checks the
 * interleaved 16-bit stereo it returns at 44100 Hz. WAVs are built here with a constant level, so
 * a sample from the middle shows channel layout, bit depth and resampling at once. The Ogg case
 * reads a fixture and judges length and loudness, as a lossy codec does not keep exact samples.
 * Bytes that are no sound must give false and a reason.
 */
#include "engine/audio/SoundDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using engine::SoundDecoder;

namespace {

// Writes v lowest byte first. A negative sample cast to unsigned keeps its two's complement bytes:
// -2000 in two bytes is 0x30, 0xF8.
void Put(std::string& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A PCM WAV whose every frame holds the given sample values (one per channel).
std::string Wav(int rate, int bits, const std::vector<int>& frame, int frames) {
    const int channels = static_cast<int>(frame.size()), width = bits / 8;
    const std::uint32_t data = static_cast<std::uint32_t>(frames * channels * width);
    std::string b = "RIFF";
    Put(b, 36 + data, 4);
    b += "WAVEfmt ";
    Put(b, 16, 4);
    Put(b, 1, 2);
    Put(b, static_cast<std::uint32_t>(channels), 2);
    Put(b, static_cast<std::uint32_t>(rate), 4);
    Put(b, static_cast<std::uint32_t>(rate * channels * width), 4);
    Put(b, static_cast<std::uint32_t>(channels * width), 2);
    Put(b, static_cast<std::uint32_t>(bits), 2);
    b += "data";
    Put(b, data, 4);
    for (int f = 0; f < frames; ++f)
        for (int v : frame) Put(b, static_cast<std::uint32_t>(v), width);
    return b;
}

// A file that cannot be opened gives an empty string, which the tone test checks for before
// decoding.
std::string Fixture(const char* name) {
    std::ifstream in(std::string(TW_SOURCE_DIR) + "/tests/fixtures/audio/" + name,
                     std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(SoundDecoderTest, WavsOfAnyLayoutBecomeStereoAtTheMixRate) {
    struct Case {
        const char* what;
        int rate, bits;
        std::vector<int> frame;  // as stored
        int left, right;         // as 16-bit stereo
    };
    // 8-bit WAV samples are unsigned around 128, so 192 is 64 above silence and becomes 64 << 8 =
    // 16384.
    const Case cases[] = {
        {"16-bit mono at the mix rate", 44100, 16, {3000}, 3000, 3000},
        {"16-bit stereo keeps its sides apart", 44100, 16, {1000, -2000 & 0xffff}, 1000, -2000},
        {"mono at half the rate", 22050, 16, {4000}, 4000, 4000},
        {"8-bit unsigned (128 is silence)", 44100, 8, {128 + 64}, 64 << 8, 64 << 8},
    };
    for (const Case& c : cases) {
        std::vector<std::int16_t> out;
        std::string why;
        ASSERT_TRUE(SoundDecoder::Decode(Wav(c.rate, c.bits, c.frame, c.rate / 2), 44100, out, why))
            << c.what << ": " << why;
        // Half a second of sound, whatever the rate it was stored at.
        EXPECT_NEAR(static_cast<double>(out.size() / 2), 22050, 64) << c.what;
        // Away from the ends, where a resampler's filter settles.
        const std::size_t mid = out.size() / 4 * 2;
        // The division by 4 and doubling keep mid even, so it is a left sample: 44100 values give
        // 22050, the start of frame 11025. An odd index would swap the sides.
        EXPECT_NEAR(out[mid], c.left, 40) << c.what;
        EXPECT_NEAR(out[mid + 1], c.right, 40) << c.what;
    }
}

TEST(SoundDecoderTest, OggVorbisDecodesToItsLengthAndTone) {
    // A quarter second of a 440 Hz tone at 22050 Hz mono, amplitude 12000 (oggenc -q 2).
    const std::string ogg = Fixture("tone.ogg");
    ASSERT_FALSE(ogg.empty());
    std::vector<std::int16_t> out;
    std::string why;
    ASSERT_TRUE(SoundDecoder::Decode(ogg, 44100, out, why)) << why;
    EXPECT_NEAR(static_cast<double>(out.size() / 2) / 44100, 0.25, 0.01);
    double energy = 0;
    int peak = 0;
    for (std::size_t i = 0; i < out.size(); i += 2) {
        EXPECT_EQ(out[i], out[i + 1]) << "mono plays on both sides";
        energy += static_cast<double>(out[i]) * out[i];
        peak = std::max(peak, std::abs(static_cast<int>(out[i])));
    }
    // The energy took in left samples alone, hence half of out.size(). A sine's RMS is its
    // amplitude over the root of 2, here about 8485.
    const double rms = std::sqrt(energy / (static_cast<double>(out.size()) / 2));
    EXPECT_NEAR(rms, 12000 / std::sqrt(2.0), 1000) << "a sine's level survives the codec";
    // Leaves the codec some overshoot above 12000 while still catching spikes.
    EXPECT_LT(peak, 14000);
}

TEST(SoundDecoderTest, RefusesWhatIsNoSound) {
    const std::string ogg = Fixture("tone.ogg");
    const std::string wav = Wav(44100, 16, {1}, 100);
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "hello, world"},
        {"a WAV cut inside its header", wav.substr(0, 20)},
        {"an Ogg stream cut inside its headers", ogg.substr(0, 60)},
        {"an Ogg page with no Vorbis in it", "OggS" + std::string(200, '\0')},
    };
    for (const auto& [what, bytes] : cases) {
        std::vector<std::int16_t> out;
        std::string why;
        EXPECT_FALSE(SoundDecoder::Decode(bytes, 44100, out, why)) << what;
        // A refusal without a reason fails too.
        EXPECT_FALSE(why.empty()) << what;
    }
}
