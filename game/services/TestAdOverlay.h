#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace tw {

// The desktop's stand-in for a full-screen ad: while the test bridge plays an ad, a labelled
// cover over the whole UI with the time left and a close button that ends the ad early.
class TestAdOverlay : public engine::Component {
  public:
    // Covers the screen while the platform's test bridge is playing; nothing for other bridges.
    static void ShowFor(int kind, const std::string& place);
    // Whether an overlay is on screen (the bots wait while one is).
    static bool Showing() { return shown_.Get() != nullptr; }

    engine::Ref<engine::Text> timeText;

    void OnClickClose();
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    static inline engine::Ref<TestAdOverlay> shown_;
};

}  // namespace tw
