#pragma once

#include <string>
#include <string_view>

#include "engine/platform/DeviceInfo.h"

namespace engine {

// Device facts on a Linux desktop: the locale variables, the machine's product name and
// whether any network interface other than loopback is up with an address.
class DesktopDeviceInfo : public DeviceInfo {
  public:
    std::string SystemLanguage() const override;
    std::string DeviceModel() const override;
    bool IsNetworkReachable() const override;

    // The language of the first set variable among LC_ALL, LC_MESSAGES and LANG (the order the
    // C library uses for messages); null or empty counts as unset.
    static std::string LanguageFromEnvironment(const char* lcAll, const char* lcMessages,
                                               const char* lang);
    // "zh_TW.UTF-8" -> "zh-Hant", "pt_BR" -> "pt-BR"; "C", "POSIX" and "" -> "en-US".
    static std::string LanguageTagFromLocale(std::string_view locale);
};

}  // namespace engine
