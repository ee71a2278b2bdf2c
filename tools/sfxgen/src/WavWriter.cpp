/*
 * Turns floating-point samples into 16-bit integers and stores them behind a 44-byte WAV header.
 * Write takes the samples that ToPcm filled in. The whole file is built in memory first, each
 * number low byte first whatever the host's byte order.
 */
#include "WavWriter.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace tw::sfxgen {

namespace {

void Put16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

std::size_t WavWriter::ToPcm(const std::vector<double>& samples, std::vector<std::int16_t>& pcm) {
    std::size_t clipped = 0;
    pcm.resize(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double v = std::round(samples[i] * 32767.0);
        // Tested after rounding, so 1.00001 still becomes 32767 and is not counted. -32768 is
        // never produced, and NaN and both infinities become 0.
        if (!std::isfinite(v) || v > 32767.0 || v < -32767.0) {
            ++clipped;
            v = std::isfinite(v) ? (v > 0 ? 32767.0 : -32767.0) : 0.0;
        }
        pcm[i] = static_cast<std::int16_t>(v);
    }
    return clipped;
}

void WavWriter::Write(const std::string& path, const std::vector<std::int16_t>& pcm,
                      int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // This size leaves out the first 8 bytes of the file, so it is 44 - 8 plus the data.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (std::int16_t s : pcm) Put16(out, static_cast<std::uint16_t>(s));
    const std::string temp = path + ".part";
    {
        // The inner block closes the stream, flushing it, before the rename; path itself is never
        // opened for writing.
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        if (!f.write(out.data(), static_cast<std::streamsize>(out.size())))
            throw std::runtime_error("cannot write " + temp);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot move " + temp + " to " + path);
}

}  // namespace tw::sfxgen
