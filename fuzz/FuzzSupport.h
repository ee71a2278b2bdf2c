#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

// What every fuzz program shares: quiet logs, a scratch folder, the input as text.
namespace fuzz {

// Log lines are the decoders' normal answer to bad input; writing them only slows the run.
inline void QuietLogs() {
    static const bool done = [] {
        engine::Log::SetSink([](std::string_view) {});
        return true;
    }();
    (void)done;
}

// A folder of this process's own, made once (in memory where there is such a file system:
// the store syncs every write) and removed at exit.
inline const std::string& ScratchDir() {
    // Never destroyed: the exit handler that removes the folder runs after static destructors.
    static const std::string* dir = [] {
        std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        pattern += "/tw-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) ::abort();
        auto* made = new std::string(pattern);
        std::atexit([] { std::filesystem::remove_all(ScratchDir()); });
        return made;
    }();
    return *dir;
}

// An empty folder below the scratch folder.
inline std::string FreshDir(const std::string& name) {
    const std::string dir = ScratchDir() + "/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// "first line\nrest": the first line picks a variant, the rest is the input proper.
inline std::pair<std::string_view, std::string_view> HeadAndBody(std::string_view text) {
    const auto nl = text.find('\n');
    if (nl == std::string_view::npos) return {text, {}};
    return {text.substr(0, nl), text.substr(nl + 1)};
}

}  // namespace fuzz
