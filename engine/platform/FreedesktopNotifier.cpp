/*
 * Builds an argument vector for a desktop notification tool, runs it as a child process and turns
 * its exit status into success or a reason. Show asks Command for the vector, with OnPath as the
 * tool test, then spawns it and polls for its end on the calling thread. A child still running at
 * the deadline is left to a detached thread, so Show reports failure though the notification may
 * yet appear.
 */
#include "engine/platform/FreedesktopNotifier.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/platform/AppIdentity.h"

extern char** environ;

namespace engine {

// Quote and backslash get a backslash before them and a newline becomes the two characters \n, so
// the text cannot end the literal early: it's becomes 'it\'s'.
std::string FreedesktopNotifier::GVariantString(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        if (c == '\\' || c == '\'') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "'";
}

std::vector<std::string> FreedesktopNotifier::Command(const std::string& title,
                                                      const std::string& text,
                                                      const std::string& icon,
                                                      const ToolFinder& hasTool) {
    // "--" ends the options: a title that starts with "-" stays a title.
    if (hasTool("notify-send"))
        return {"notify-send",
                "--app-name=" + AppIdentity::Get().displayName,
                "--icon=" + icon,
                "--",
                title,
                text};
    // gdbus reads each argument as a typed value, so the texts go in as quoted string values
    // (which never start with "-").
    if (hasTool("gdbus"))
        return {"gdbus",
                "call",
                "--session",
                "--dest=org.freedesktop.Notifications",
                "--object-path=/org/freedesktop/Notifications",
                "--method=org.freedesktop.Notifications.Notify",
                GVariantString(AppIdentity::Get().displayName),
                "0",
                GVariantString(icon),
                GVariantString(title),
                GVariantString(text),
                "[]",
                "{}",
                "5000"};
    return {};
}

// Names holding a slash are refused, since only PATH folders are searched. An empty PATH entry, as
// between the colons of "/usr/bin::/bin", is skipped rather than taken as the current folder.
bool FreedesktopNotifier::OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    if (!path || tool.find('/') != std::string::npos) return false;
    const std::string all = path;
    std::size_t start = 0;
    for (;;) {
        const auto colon = all.find(':', start);
        // For the last entry colon is npos, and npos - start is still at least the length left, so
        // substr takes the rest.
        const std::string folder = all.substr(start, colon - start);
        if (!folder.empty() && ::access((folder + "/" + tool).c_str(), X_OK) == 0) return true;
        if (colon == std::string::npos) return false;
        start = colon + 1;
    }
}

bool FreedesktopNotifier::Show(const std::string& title, const std::string& text,
                               const std::string& icon, std::string* why, double waitSeconds) {
    auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    const auto command = Command(title, text, icon, &OnPath);
    if (command.empty()) return fail("neither notify-send nor gdbus on PATH");
    std::vector<char*> argv;
    // The pointers refer into command, which must stay alive and unchanged until the spawn; the
    // list ends with a null, as exec requires.
    for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return fail(command[0] + " could not be started");
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        // Tested only after waitpid, so even a wait of 0 seconds looks at the child once.
        if (std::chrono::steady_clock::now() >= deadline) {
            // Reaped whenever it ends; the game does not wait for it.
            std::thread([pid] {
                int s = 0;
                ::waitpid(pid, &s, 0);
            }).detach();
            return fail(command[0] + " gave no answer in time");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    return fail(command[0] + " failed (no notification service on the session bus?)");
}

}  // namespace engine
