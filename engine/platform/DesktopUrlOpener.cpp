/*
 * Turns a URL into a web address and starts xdg-open on it. Open asks DesktopAddress first, which
 * gives an empty string for what must not be opened; such a URL is logged and goes no further.
 * Otherwise the address goes to the launcher, by default SpawnAndReap, which returns without
 * waiting for the program to end.
 */
#include "engine/platform/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

// Lower case lets "HTTPS:" match "https"; a URL with no colon, or with a character such as "/"
// before it, gives an empty scheme, which DesktopAddress refuses.
std::string LowerScheme(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    for (auto& c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return {};
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

bool HasControlCharacters(const std::string& url) {
    for (const char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

bool SpawnAndReap(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // The caller goes on at once, while the ended child is still collected instead of staying a
    // zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace

DesktopUrlOpener::DesktopUrlOpener(Launcher launcher)
    : launch(launcher ? std::move(launcher) : Launcher(&SpawnAndReap)) {}

std::string DesktopUrlOpener::DesktopAddress(const std::string& url) {
    if (url.empty() || HasControlCharacters(url)) return {};
    const std::string scheme = LowerScheme(url);
    if (scheme == "http" || scheme == "https") return url;
    if (scheme == "market") {
        static const std::string kDetails = "market://details?";
        // Something must follow the question mark; it is carried over unchanged, such as "id=abc".
        if (url.size() > kDetails.size() && url.compare(0, kDetails.size(), kDetails) == 0)
            return "https://play.google.com/store/apps/details?" + url.substr(kDetails.size());
    }
    return {};
}

bool DesktopUrlOpener::Open(const std::string& url) {
    const std::string address = DesktopAddress(url);
    if (address.empty()) {
        Log::Write("UrlOpener: not opening ", url);
        return false;
    }
    Log::Write("UrlOpener: opening ", address);
    if (launch({"xdg-open", address})) return true;
    Log::Write("UrlOpener: cannot start xdg-open");
    return false;
}

}  // namespace engine
