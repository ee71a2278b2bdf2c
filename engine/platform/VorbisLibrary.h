#pragma once

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <string>

namespace engine {

// The libvorbisfile functions SoundDecoder calls, found when the first Ogg Vorbis clip is
// decoded: headless runs decode nothing, and a build tree's sounds are WAVs.
class VorbisLibrary {
  public:
    // Opened once, at the first call; null when missing (why says so).
    static const VorbisLibrary* Get(std::string* why = nullptr);

    decltype(&ov_open_callbacks) open_callbacks = nullptr;
    decltype(&ov_info) info = nullptr;
    decltype(&ov_pcm_total) pcm_total = nullptr;
    decltype(&ov_read) read = nullptr;
    decltype(&ov_clear) clear = nullptr;
};

}  // namespace engine
