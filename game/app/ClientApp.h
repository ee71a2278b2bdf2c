#pragma once

#include <string>

#include "engine/core/Component.h"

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

    // Receivers the native ad bridge may address to this object; they only log.
    void AdStatusListen(const std::string& data);
    void OnVideoAdReward(const std::string& data);
};

}  // namespace tw
