/*
 * Reads the command line through tables of options, in which an entry's reader checks a value and
 * stores it in a field held by reference. Parse walks argv once, looks a flag up in the engine's
 * table and then in the program's, and collects faults as text without stopping, so one run can
 * report several. Accepted program flags also land in extras. Usage builds the same tables just
 * for their help text.
 */
#include "engine/render/AppOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// The whole string must be a base-10 number: strtol stops at the first character it cannot use, so
// "12x" leaves end at 'x' and is refused. errno is cleared first because strtol sets it on
// overflow but does not reset it on success. out is left alone on failure.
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
    // strtod also takes forms such as "1e3", so these pass.
    double v = std::strtod(s.c_str(), &end);
    // "inf" and "nan" parse, but no run can reach them.
    if (errno || *end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// The engine's own flags, read into o.
OptionTable EngineOptions(AppOptions& o) {
    // The reader refers to the field, so the AppOptions must outlive the table. With mayBeEmpty
    // false, "--assets=" is reported as a bad value.
    auto text = [](std::string& field, bool mayBeEmpty = true) {
        return [&field, mayBeEmpty](const std::string& v) {
            field = v;
            return mayBeEmpty || !v.empty();
        };
    };
    // The assignment yields true, which also tells Parse that the value was accepted.
    auto on = [](bool& field) { return [&field](const std::string&) { return field = true; }; };
    OptionTable t;
    t.Switch("headless", "no window, no sound; fixed 1/60 s frames", on(o.headless))
        .Value("frames", "N", "stop after N frames",
               [&o](const std::string& v) { return ParseLong(v, o.frames) && o.frames >= 0; })
        .Value("seconds", "S", "stop after S seconds of game time",
               [&o](const std::string& v) { return ParseDouble(v, o.seconds) && o.seconds >= 0; })
        .Value("script", "FILE", "input events: '<seconds> tap <x> <y>' or '<seconds> key <name>'",
               text(o.script))
        .Value("trace", "FILE", "one JSON line per game event", text(o.trace))
        .Value("screenshot", "FILE", "write a PNG of a frame (the last one by default)",
               text(o.screenshot))
        .Value("screenshot-at", "S", "... of the first frame at or after S seconds",
               [&o](const std::string& v) {
                   // Negative times are refused because -1 in the field means that no time was
                   // given.
                   return ParseDouble(v, o.screenshotAt) && o.screenshotAt >= 0;
               })
        .Value("data-dir", "DIR", "where saved data lives", text(o.dataDir, false))
        .Value("assets", "DIR",
               "read the game's data (tables, sprites, sounds) from DIR\n"
               "(folders joined by ':' are searched in order)",
               text(o.assets, false))
        .Value("seed", "N", "random seed",
               [&o](const std::string& v) {
                   char* end = nullptr;
                   errno = 0;
                   unsigned long long s = std::strtoull(v.c_str(), &end, 10);
                   // strtoull would turn "-1" into a huge number instead of failing, hence the
                   // test for a leading minus.
                   if (v.empty() || errno || *end || v[0] == '-') return false;
                   o.seed = s;
                   return true;
               })
        .Value("size", "WxH", "screen size in pixels (window 540x960, headless 1080x1920)",
               [&o](const std::string& v) {
                   // "540x960" splits at index 3 into "540" and "960". A second x, as in "1x2x3",
                   // leaves "2x3" for the height, which ParseLong refuses.
                   size_t x = v.find_first_of("xX");
                   long w = 0, h = 0;
                   if (x == std::string::npos || !ParseLong(v.substr(0, x), w) ||
                       !ParseLong(v.substr(x + 1), h) || w <= 0 || h <= 0 || w > 16384 || h > 16384)
                       return false;
                   // Stored only once both numbers have passed, so a refused size changes neither
                   // field.
                   o.width = static_cast<int>(w);
                   o.height = static_cast<int>(h);
                   return true;
               })
        .Value("lang", "CODE", "language override", text(o.lang))
        .Value("ready-fd", "FD",
               "write one byte to descriptor FD once the first frame is presented\n"
               "(start-up timing)",
               [&o](const std::string& v) {
                   long fd = -1;
                   // The shift binds before the comparison: the limit is 1048576, which keeps the
                   // cast to int in range.
                   if (!ParseLong(v, fd) || fd < 0 || fd > 1 << 20) return false;
                   o.readyFd = static_cast<int>(fd);
                   return true;
               })
        .Switch("validate", "check all data and exit", on(o.validate));
    return t;
}

// A table of its own, so that Usage can print it after the program's flags.
OptionTable HelpOption(AppOptions& o) {
    OptionTable t;
    t.Switch("help", "this text", [&o](const std::string&) { return o.help = true; });
    return t;
}

}  // namespace

AppOptions AppOptions::Parse(int argc, const char* const* argv, const OptionTable& program,
                             std::vector<std::string>& errors) {
    AppOptions o;
    // The readers point into o, so o is declared first and the table is not used after the return.
    const OptionTable engine = EngineOptions(o).Add(HelpOption(o));
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-h") arg = "--help";
        // A bare "--" is refused like any other stray word.
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
            errors.push_back("unexpected argument '" + arg + "'");
            continue;
        }
        std::string key = arg.substr(2), value;
        bool inlineValue = false;
        // Splits at the first '=': "--foo=a=b" gives the value "a=b". "--foo=" counts as an empty
        // value given, not a missing one.
        if (size_t eq = key.find('='); eq != std::string::npos) {
            value = key.substr(eq + 1);
            key = key.substr(0, eq);
            inlineValue = true;
        }
        // Only a leading "--" makes a flag, so in "--seed -5" the "-5" is taken as the value and
        // then refused by the seed reader.
        const bool nextIsWord = i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0;
        const OptionTable::Option* option = engine.Find(key);
        // The engine's table comes first: a program flag of the same name would not be reached.
        const bool programs = !option && (option = program.Find(key)) != nullptr;
        if (!option) {
            errors.push_back("unknown flag --" + key);
            // Its value, if it had one, is not an argument of its own.
            if (!inlineValue && nextIsWord) ++i;
            continue;
        }
        if (option->valueName.empty()) {
            if (inlineValue) {
                errors.push_back("--" + key + " takes no value");
                continue;
            }
        } else if (!inlineValue) {
            // A following flag is a forgotten value, not the value.
            if (!nextIsWord) {
                errors.push_back("--" + key + " needs a value");
                continue;
            }
            value = argv[++i];
        }
        if (option->read && !option->read(value)) {
            errors.push_back("--" + key + ": bad value '" + value + "'");
            continue;
        }
        // A repeated flag overwrites its earlier value.
        if (programs) o.extras[key] = value;
    }
    return o;
}

std::string AppOptions::Usage(const std::string& program, const OptionTable& programOptions) {
    AppOptions unused;
    return "usage: " + program + " [options]\n" + EngineOptions(unused).Help() +
           programOptions.Help() + HelpOption(unused).Help();
}

}  // namespace engine
