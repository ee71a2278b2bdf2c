#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tw {

// Receives the native ad bridge's messages by name and hands them to the ad manager.
class AdComp : public engine::Component {
  public:
    static inline engine::Ref<AdComp> instance;

    void OnVideoAdReward(const std::string& data);
    void AdStatusListen(const std::string& data);

    // Routes one bridge message by its method name; unknown names are logged and dropped.
    static void Deliver(const std::string& method, const std::string& data);

    void Awake() override;
};

}  // namespace tw
