#pragma once

#include <string>

namespace engine {

// Facts about the device the game runs on.
class DeviceInfo {
  public:
    virtual ~DeviceInfo() = default;
    // A BCP-47 style tag: "en-US", "pt-BR", "ja-JP"; Chinese is "zh-Hans", "zh-Hant" or "zh".
    virtual std::string SystemLanguage() const = 0;
    virtual std::string DeviceModel() const = 0;
    virtual bool IsNetworkReachable() const = 0;
};

}  // namespace engine
