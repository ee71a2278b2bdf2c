#include "engine/render/AppOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace engine {

namespace {

bool ParseLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno || *end) return false;
    out = v;
    return true;
}

bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // "inf" and "nan" parse, but no run can reach them.
    if (errno || *end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

AppOptions AppOptions::Parse(int argc, const char* const* argv, std::vector<std::string>& errors) {
    AppOptions o;
    std::map<std::string, bool*> flags = {{"headless", &o.headless},
                                          {"validate", &o.validate},
                                          {"autoplay", &o.autoplay},
                                          {"autoplay-continue", &o.autoplayContinue},
                                          {"help", &o.help}};
    using Setter = std::function<bool(const std::string&)>;
    std::map<std::string, Setter> values = {
        {"frames", [&](const std::string& v) { return ParseLong(v, o.frames) && o.frames >= 0; }},
        {"seconds",
         [&](const std::string& v) { return ParseDouble(v, o.seconds) && o.seconds >= 0; }},
        {"script", [&](const std::string& v) { return o.script = v, true; }},
        {"trace", [&](const std::string& v) { return o.trace = v, true; }},
        {"screenshot", [&](const std::string& v) { return o.screenshot = v, true; }},
        {"screenshot-at",
         [&](const std::string& v) {
             return ParseDouble(v, o.screenshotAt) && o.screenshotAt >= 0;
         }},
        {"data-dir", [&](const std::string& v) { return o.dataDir = v, !v.empty(); }},
        {"assets", [&](const std::string& v) { return o.assets = v, !v.empty(); }},
        {"seed",
         [&](const std::string& v) {
             char* end = nullptr;
             errno = 0;
             unsigned long long s = std::strtoull(v.c_str(), &end, 10);
             if (v.empty() || errno || *end || v[0] == '-') return false;
             o.seed = s;
             return true;
         }},
        {"size",
         [&](const std::string& v) {
             size_t x = v.find_first_of("xX");
             long w = 0, h = 0;
             if (x == std::string::npos || !ParseLong(v.substr(0, x), w) ||
                 !ParseLong(v.substr(x + 1), h) || w <= 0 || h <= 0 || w > 16384 || h > 16384)
                 return false;
             o.width = static_cast<int>(w);
             o.height = static_cast<int>(h);
             return true;
         }},
        {"lang", [&](const std::string& v) { return o.lang = v, true; }},
        {"autoplay-skill",
         [&](const std::string& v) {
             double d = 0;
             if (!ParseDouble(v, d) || d < 0 || d > 1) return false;
             o.autoplaySkill = d;
             return true;
         }},
        {"ads", [&](const std::string& v) { return o.ads = v, v == "none"; }},
    };

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-h") arg = "--help";
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
            errors.push_back("unexpected argument '" + arg + "'");
            continue;
        }
        std::string key = arg.substr(2), value;
        bool inlineValue = false;
        if (size_t eq = key.find('='); eq != std::string::npos) {
            value = key.substr(eq + 1);
            key = key.substr(0, eq);
            inlineValue = true;
        }
        if (auto f = flags.find(key); f != flags.end()) {
            if (inlineValue)
                errors.push_back("--" + key + " takes no value");
            else
                *f->second = true;
            continue;
        }
        bool nextIsValue = i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0;
        if (auto s = values.find(key); s != values.end()) {
            if (!inlineValue) {
                if (i + 1 >= argc) {
                    errors.push_back("--" + key + " needs a value");
                    continue;
                }
                value = argv[++i];
            }
            if (!s->second(value)) errors.push_back("--" + key + ": bad value '" + value + "'");
            continue;
        }
        if (!inlineValue && nextIsValue) value = argv[++i];
        o.extras[key] = value;
    }
    return o;
}

std::vector<std::string> AppOptions::UnknownFlags(const std::set<std::string>& known) const {
    std::vector<std::string> errors;
    for (const auto& [key, value] : extras)
        if (!known.count(key)) errors.push_back("unknown flag --" + key);
    return errors;
}

std::string AppOptions::Usage(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  --headless              no window, no sound; fixed 1/60 s frames\n"
           "  --frames N              stop after N frames\n"
           "  --seconds S             stop after S seconds of game time\n"
           "  --script FILE           input events: '<seconds> tap <x> <y>' or '<seconds> key "
           "<name>'\n"
           "  --trace FILE            one JSON line per game event\n"
           "  --screenshot FILE       write a PNG of a frame (the last one by default)\n"
           "  --screenshot-at S       ... of the first frame at or after S seconds\n"
           "  --data-dir DIR          where saved data lives\n"
           "  --assets DIR            read the game's data (tables, sprites, sounds) from DIR\n"
           "                          (folders joined by ':' are searched in order)\n"
           "  --seed N                random seed\n"
           "  --size WxH              screen size in pixels (window 540x960, headless "
           "1080x1920)\n"
           "  --lang CODE             language override\n"
           "  --validate              check all data and exit\n"
           "  --autoplay              a bot plays\n"
           "  --autoplay-skill X      how well the bot plays, 0 to 1\n"
           "  --autoplay-continue     the bot also takes continues\n"
           "  --ads none              no ads\n"
           "  --help                  this text\n";
}

}  // namespace engine
