/*
 * Answers questions about the machine from what Linux exposes: environment variables, the sysfs
 * product name, uname and the interface list. Each answer is worked out afresh per call and has a
 * fallback, so nothing is cached and no failure reaches the caller. SystemLanguage reads the
 * variables, LanguageFromEnvironment picks one and LanguageTagFromLocale turns it into a tag.
 */
#include "engine/platform/DesktopDeviceInfo.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>

#include "engine/platform/Files.h"

namespace engine {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values other than EOF, so a plain char must pass through
    // unsigned char first.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string Trim(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}

}  // namespace

std::string DesktopDeviceInfo::LanguageTagFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const auto end = locale.find_first_of(".@");
    // Cut before the comparison below, so that "C.UTF-8" also counts as "C".
    if (end != std::string_view::npos) locale = locale.substr(0, end);
    if (locale.empty() || locale == "C" || locale == "POSIX") return "en-US";
    const auto sep = locale.find_first_of("_-");
    const std::string language = Lower(locale.substr(0, sep));
    const std::string_view rest = sep == std::string_view::npos ? "" : locale.substr(sep + 1);
    // Chinese is tagged by script, not region: "zh_CN.UTF-8" is cut to "zh_CN" and gives
    // "zh-Hans". A missing or unlisted region gives plain "zh".
    if (language == "zh") {
        const std::string region = Upper(rest);
        if (region == "TW" || region == "HK" || region == "MO" || region == "HANT")
            return "zh-Hant";
        if (region == "CN" || region == "SG" || region == "MY" || region == "HANS")
            return "zh-Hans";
        return "zh";
    }
    if (rest.empty()) return language;
    if (rest.size() == 4) {  // a script such as "Latn"
        // Script subtags are written with one capital: "LATN" becomes "latn", then "Latn".
        std::string script = Lower(rest);
        script[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(script[0])));
        return language + "-" + script;
    }
    return language + "-" + Upper(rest);
}

std::string DesktopDeviceInfo::LanguageFromEnvironment(const char* lcAll, const char* lcMessages,
                                                       const char* lang) {
    // The first non-empty variable wins even if it is "C": LC_ALL=C gives "en-US" although LANG
    // may say "de_DE".
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value) return LanguageTagFromLocale(value);
    return LanguageTagFromLocale("");
}

std::string DesktopDeviceInfo::SystemLanguage() const {
    return LanguageFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                   std::getenv("LANG"));
}

std::string DesktopDeviceInfo::DeviceModel() const {
    if (auto product = Files::ReadText("/sys/devices/virtual/dmi/id/product_name")) {
        // The sysfs text ends in a line break; a name that is blank once trimmed falls through to
        // uname, which gives, for example, "Linux x86_64".
        std::string name = Trim(*product);
        if (!name.empty()) return name;
    }
    utsname system{};
    if (uname(&system) == 0) return std::string(system.sysname) + " " + system.machine;
    return "Linux desktop";
}

// Sends nothing: true means an interface is ready for use, not that a server would answer.
bool DesktopDeviceInfo::IsNetworkReachable() const {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* entry = list; entry && !reachable; entry = entry->ifa_next) {
        // Interfaces without an address are listed with a null pointer here.
        if (!entry->ifa_addr) continue;
        const int family = entry->ifa_addr->sa_family;
        const unsigned flags = entry->ifa_flags;
        // IFF_UP says the interface is enabled, IFF_RUNNING that it is operational; an unplugged
        // cable typically leaves only the first.
        reachable = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) &&
                    (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    // The loop leaves through its condition, never by a return, so the list is always freed.
    freeifaddrs(list);
    return reachable;
}

}  // namespace engine
