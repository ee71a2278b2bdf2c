/*
 * Turns a share request into one log line; the file it names is not opened here.
 */
#include "engine/platform/DesktopShare.h"

#include "engine/core/Log.h"

namespace engine {

void DesktopShare::ShareFile(const std::string& filePath, const std::string& subject,
                             const std::string& text) {
    Log::Write("Share: ", filePath, " \"", subject, "\" \"", text, "\"");
}

}  // namespace engine
