#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/OptionTable.h"

namespace engine {

// The command line of a run: the engine's own flags, read into the fields, and the flags of
// the program's option table, kept as given for the program ("--foo bar" → extras["foo"] =
// "bar", a switch "--foo" → ""). Any other flag is refused.
struct AppOptions {
    bool headless = false;
    long frames = -1;     // stop after this many frames (-1: no limit)
    double seconds = -1;  // stop after this much game time (-1: no limit)
    std::string script;   // input events from a file
    std::string trace;    // one JSON line per bus event
    std::string screenshot;
    double screenshotAt = -1;  // game time of the screenshot (-1: the last frame)
    std::string dataDir;
    std::string assets;  // --assets: where the program's own data is read from
    std::optional<std::uint64_t> seed;
    int width = 0, height = 0;  // --size WxH (0: the mode's default)
    std::string lang;
    bool validate = false;
    bool help = false;
    int readyFd = -1;  // --ready-fd: told (one byte) once the first frame is presented
    std::map<std::string, std::string> extras;

    // Parses argv against the engine's flags and the program's; faults (unknown flags, bad
    // numbers, missing values, values the program's table refuses) go to errors.
    static AppOptions Parse(int argc, const char* const* argv, const OptionTable& program,
                            std::vector<std::string>& errors);
    static AppOptions Parse(int argc, const char* const* argv, std::vector<std::string>& errors) {
        return Parse(argc, argv, OptionTable(), errors);
    }
    // The --help text: the engine's flags, then the program's.
    static std::string Usage(const std::string& program, const OptionTable& programOptions = {});

    bool Has(const std::string& extra) const { return extras.count(extra) != 0; }
    std::string Extra(const std::string& key, const std::string& fallback = "") const {
        auto it = extras.find(key);
        return it == extras.end() ? fallback : it->second;
    }
};

}  // namespace engine
