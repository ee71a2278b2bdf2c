#include "engine/audio/SoundFileInfo.h"

#include <algorithm>
#include <cstdint>

#include "engine/assets/Resources.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {
std::uint64_t LittleEndian(const std::string& b, size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// The first bytes of a file (or all of it) and the file's size: a WAV's chunks before its
// sound fit easily.
constexpr std::size_t kHeadBytes = 4096;

// The length of a WAV from its first bytes (head) and the size of the whole file; negative
// when it is no WAV, and known false when the head ends before the sound's chunk does begin.
double WavLength(const std::string& b, std::uint64_t fileSize, bool& known) {
    known = true;
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return -1;
    std::uint64_t byteRate = 0, dataBytes = 0;
    bool haveData = false;
    for (std::uint64_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        std::uint64_t size = LittleEndian(b, at + 4, 4);
        if (id == "fmt " && at + 20 <= b.size()) byteRate = LittleEndian(b, at + 8 + 8, 4);
        if (id == "data") {
            // A streamed file may leave the size open; the rest of the file is the data then.
            dataBytes = std::min<std::uint64_t>(size, fileSize - (at + 8));
            haveData = true;
            break;
        }
        at += 8 + size + (size & 1);
    }
    if (!haveData && b.size() < fileSize) known = false;
    if (!haveData || byteRate == 0) return -1;
    return static_cast<double>(dataBytes) / static_cast<double>(byteRate);
}
}  // namespace

double SoundFileInfo::Duration(const std::string& file) {
    // A WAV on disk is judged from its head: reading all of its sound cost more than the rest
    // of the start's sound work.
    std::uint64_t fileSize = 0;
    if (auto head = Files::ReadHead(file, kHeadBytes, fileSize);
        head && head->compare(0, 4, "RIFF") == 0) {
        bool known = false;
        const double seconds = WavLength(*head, fileSize, known);
        if (known) return seconds;
    }
    auto read = Resources::ReadFile(file);
    if (!read) return -1;
    const std::string& bytes = *read;
    if (bytes.compare(0, 4, "RIFF") == 0) return WavDuration(bytes);
    if (bytes.compare(0, 4, "OggS") == 0) return OggDuration(bytes);
    return -1;
}

double SoundFileInfo::WavDuration(const std::string& b) {
    bool known = false;
    return WavLength(b, b.size(), known);
}

double SoundFileInfo::OggDuration(const std::string& b) {
    // The identification header gives the sample rate; the last page's granule position is
    // the number of samples.
    size_t ident = b.find("\x01vorbis");
    if (ident == std::string::npos || ident + 16 > b.size()) return -1;
    std::uint64_t rate = LittleEndian(b, ident + 12, 4);
    size_t last = b.rfind("OggS");
    if (rate == 0 || last == std::string::npos || last + 14 > b.size()) return -1;
    std::uint64_t samples = LittleEndian(b, last + 6, 8);
    if (samples == ~0ull) return -1;
    return static_cast<double>(samples) / static_cast<double>(rate);
}

}  // namespace engine
