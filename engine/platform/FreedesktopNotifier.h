#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Shows one notification at once through the desktop's notification service (freedesktop
// notifications over D-Bus) with the notify-send or the gdbus tool, started from an argument
// vector, never through a shell.
class FreedesktopNotifier {
  public:
    using ToolFinder = std::function<bool(const std::string& tool)>;

    // The command that shows the notification (notify-send, else gdbus); empty when neither
    // tool can be found.
    static std::vector<std::string> Command(const std::string& title, const std::string& text,
                                            const std::string& icon, const ToolFinder& hasTool);
    // Runs the command and waits at most waitSeconds for the tool's answer. True when the tool
    // said it showed the notification; the reason otherwise.
    static bool Show(const std::string& title, const std::string& text, const std::string& icon,
                     std::string* why, double waitSeconds = 3);
    // A text as a GVariant string value, as gdbus reads its arguments.
    static std::string GVariantString(const std::string& text);
    // Whether an executable of that name is on PATH.
    static bool OnPath(const std::string& tool);
};

}  // namespace engine
