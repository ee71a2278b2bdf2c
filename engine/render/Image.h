#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A frame read back from the screen: width × height RGB bytes, rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;

    struct Pixel {
        std::uint8_t r, g, b;
    };
    Pixel At(int x, int y) const {
        const std::uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
    // Encodes as PNG and writes the file; false (logged) on failure.
    bool SavePng(const std::string& path) const;
};

}  // namespace engine
