/*
 * Decode picks a reader by the first four bytes; both readers unpack the sound to PCM in memory
 * and end in Convert, which brings it to stereo 16-bit at the wanted rate. SDL reads the WAV
 * files. For Ogg Vorbis the library pulls its bytes through Read, Seek and Tell, which share one
 * position in a Memory. A failure in any step comes back as false, with the reason in why.
 */
#include "engine/audio/SoundDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/platform/VorbisLibrary.h"

namespace engine {

namespace {

// Converts samples of any SDL format, channel count and rate to stereo 16-bit at rate. The
// whole-buffer converter, not SDL_AudioStream: in SDL 2.26 a flushed stream drops its last
// 512 frames of input when it resamples.
bool Convert(const void* data, std::size_t bytes, SDL_AudioFormat format, int channels, int from,
             int rate, std::vector<std::int16_t>& stereo, std::string& why) {
    stereo.clear();
    // The upper bound also keeps the cast to Uint8 below exact.
    if (channels < 1 || channels > 8 || from < 1) {
        why = "no channels or no rate";
        return false;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), from, AUDIO_S16SYS, 2, rate) <
        0) {
        why = SDL_GetError();
        return false;
    }
    // SDL counts the converted bytes in an int.
    const std::size_t room = bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)) + 16;
    if (room > static_cast<std::size_t>(INT32_MAX)) {
        why = "too long";
        return false;
    }
    // A sound without samples succeeds with an empty result.
    if (bytes == 0) return true;
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place, so the buffer must hold the largest intermediate form, up to len_mult
    // times the input.
    std::vector<Uint8> buffer(room);
    std::memcpy(buffer.data(), data, bytes);
    cvt.buf = buffer.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        why = SDL_GetError();
        return false;
    }
    // Without a conversion the buffer still holds the input as it was, so the input's length
    // counts.
    const std::size_t made = static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
    // Rounds down to whole stereo frames: 4098 bytes are 2049 samples, of which 2048 are kept.
    stereo.resize(made / sizeof(std::int16_t) / 2 * 2);
    std::memcpy(stereo.data(), buffer.data(), stereo.size() * sizeof(std::int16_t));
    return true;
}

bool DecodeWav(const std::string& bytes, int rate, std::vector<std::int16_t>& stereo,
               std::string& why) {
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL close rw, whether the load succeeds or not.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &format, &data, &length)) {
        why = SDL_GetError();
        return false;
    }
    const bool ok =
        Convert(data, length, format.format, format.channels, format.freq, rate, stereo, why);
    SDL_FreeWAV(data);
    return ok;
}

// libvorbisfile reads from the bytes in memory through these.
struct Memory {
    const std::string* bytes;
    std::size_t at = 0;
};

std::size_t Read(void* to, std::size_t size, std::size_t count, void* source) {
    auto* m = static_cast<Memory*>(source);
    const std::size_t want = size * count;
    // The position cannot pass the size, as Seek refuses that, so the subtraction does not wrap.
    // With 10 bytes left and 8192 wanted, 10 are copied; at the end the result is 0, which the
    // library takes as the end of the file.
    const std::size_t n = std::min(want, m->bytes->size() - m->at);
    std::memcpy(to, m->bytes->data() + m->at, n);
    m->at += n;
    return size ? n / size : 0;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<Memory*>(source);
    const auto size = static_cast<ogg_int64_t>(m->bytes->size());
    ogg_int64_t to = offset;
    if (whence == SEEK_CUR) to += static_cast<ogg_int64_t>(m->at);
    if (whence == SEEK_END) to += size;
    // A refused seek leaves the position alone. The size itself is allowed, since the library
    // seeks to the end to learn the length.
    if (to < 0 || to > size) return -1;
    m->at = static_cast<std::size_t>(to);
    return 0;
}

long Tell(void* source) {
    return static_cast<long>(static_cast<Memory*>(source)->at);
}

bool DecodeOgg(const std::string& bytes, int rate, std::vector<std::int16_t>& stereo,
               std::string& why) {
    const VorbisLibrary* ov = VorbisLibrary::Get(&why);
    if (!ov) return false;
    Memory memory{&bytes};
    OggVorbis_File file;
    // There is no close callback, as the bytes belong to the caller.
    const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
    if (ov->open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0) {
        why = "not an Ogg Vorbis stream";
        return false;
    }
    const vorbis_info* info = ov->info(&file, -1);
    // Copied now, because info belongs to file and is gone after the clear below.
    const int channels = info ? info->channels : 0, from = info ? static_cast<int>(info->rate) : 0;
    std::vector<char> pcm;
    const ogg_int64_t total = ov->pcm_total(&file, -1);
    // Two bytes a sample: 44100 stereo frames reserve 176400 bytes. It only saves regrowing, so an
    // unknown total does no harm.
    if (total > 0) pcm.reserve(static_cast<std::size_t>(total) * channels * 2);
    char buffer[8192];
    int section = 0;
    bool ok = true;
    for (;;) {
        // Asks for signed 16-bit samples in the machine's byte order, matching the AUDIO_S16SYS
        // given to Convert below.
        const long n =
            ov->read(&file, buffer, sizeof buffer, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (n == 0) break;
        if (n < 0) {
            // A hole in the stream is skipped, as players do; anything else ends the read.
            if (n == OV_HOLE) continue;
            why = "damaged Ogg Vorbis stream";
            ok = false;
            break;
        }
        pcm.insert(pcm.end(), buffer, buffer + n);
    }
    ov->clear(&file);
    // After damage Convert is skipped, so the part read so far is dropped.
    return ok && Convert(pcm.data(), pcm.size(), AUDIO_S16SYS, channels, from, rate, stereo, why);
}

}  // namespace

bool SoundDecoder::Decode(const std::string& bytes, int rate, std::vector<std::int16_t>& stereo,
                          std::string& why) {
    // On fewer than four bytes compare takes what is there, so an empty or tiny file matches
    // neither mark.
    if (bytes.compare(0, 4, "RIFF") == 0) return DecodeWav(bytes, rate, stereo, why);
    if (bytes.compare(0, 4, "OggS") == 0) return DecodeOgg(bytes, rate, stereo, why);
    why = "neither RIFF WAV nor Ogg Vorbis";
    return false;
}

}  // namespace engine
