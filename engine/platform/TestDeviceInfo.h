#pragma once

#include <string>

#include "engine/platform/DeviceInfo.h"

namespace engine {

// Device facts set by the test: English, a made-up model, network reachable unless told not.
class TestDeviceInfo : public DeviceInfo {
  public:
    std::string SystemLanguage() const override { return language; }
    std::string DeviceModel() const override { return model; }
    bool IsNetworkReachable() const override { return reachable; }

    void SetSystemLanguage(std::string tag) { language = std::move(tag); }
    void SetDeviceModel(std::string name) { model = std::move(name); }
    void SetNetworkReachable(bool yes) { reachable = yes; }

  private:
    std::string language = "en-US";
    std::string model = "Test Device";
    bool reachable = true;
};

}  // namespace engine
