#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/FruitConfig.h"

namespace tw {

// The start-up component of the first scene: fits the camera, builds the managers, warms the
// pools and hands over to the play scene.
class ClientApp : public engine::Component {
  public:
    void Awake() override;
    void OnApplicationQuit() override;

    void AdjustCamera();
    // Starts reading the save's cipher library, the language table and the play scene on
    // worker threads.
    engine::Routine ReadAhead();
    engine::Routine DelayInit(float seconds);
    void Init();
    void FakeLoading();
    // The templates FakeLoading fills pools from, as resource paths in its order.
    static std::vector<std::string> WarmTemplates(const std::map<int, FruitConfig>& fruits);

    // Receivers the native ad bridge may address to this object; they only log.
    void AdStatusListen(const std::string& data);
    void OnVideoAdReward(const std::string& data);
};

}  // namespace tw
