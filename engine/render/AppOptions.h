#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

// The command line every run understands; flags the engine does not know are kept as
// key/value pairs for the game ("--foo bar" → extras["foo"] = "bar", "--foo" → "").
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
    bool autoplay = false;
    std::optional<double> autoplaySkill;
    bool autoplayContinue = false;
    std::string ads;  // "none" turns ads off
    bool help = false;
    std::map<std::string, std::string> extras;

    // Parses argv; faults (bad numbers, missing values) go to errors.
    static AppOptions Parse(int argc, const char* const* argv, std::vector<std::string>& errors);
    // One error per extra flag that is not in known (the flags the game reads).
    std::vector<std::string> UnknownFlags(const std::set<std::string>& known) const;
    static std::string Usage(const std::string& program);

    bool Has(const std::string& extra) const { return extras.count(extra) != 0; }
    std::string Extra(const std::string& key, const std::string& fallback = "") const {
        auto it = extras.find(key);
        return it == extras.end() ? fallback : it->second;
    }
};

}  // namespace engine
