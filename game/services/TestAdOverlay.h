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

    engine::Ref<engine::Text> timeText;

    void OnClickClose();
    void Update() override;
};

}  // namespace tw
