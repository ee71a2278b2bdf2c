#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/HandlerBinding.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// A UI piece that animates between a closed and an open pose (anchored position, scale, z
// rotation, group alpha — each optional) on a toggle. It reports open once an opening has
// finished and stays open until a closing has finished; the state can also be set without
// moving, so that the next toggle plays the other way. Scene-bound handlers run when it
// finishes opening or closing.
class OpenCloseAnimation : public Component {
  public:
    float duration = 0.3f;
    float delay = 0;
    std::string ease = "OutQuad";  // any name the tween module knows
    bool startOpen = false;
    bool deactivateWhenClosed = false;

    bool animatePosition = false;
    Vector2 closedPosition, openPosition;
    bool animateScale = false;
    Vector3 closedScale{0, 0, 1}, openScale{1, 1, 1};
    bool animateRotation = false;
    float closedRotation = 0, openRotation = 0;  // degrees about z
    bool animateAlpha = false;
    float closedAlpha = 0, openAlpha = 1;

    std::vector<HandlerBinding> onOpened;
    std::vector<HandlerBinding> onClosed;
    std::function<void(bool open)> onFinished;

    // Starts opening when closed (or closing), closing when open (or opening); shows the object.
    void Toggle();
    bool IsOpen() const { return open_; }
    bool IsAnimating() const { return direction_ != 0; }
    // Sets the state without animating or moving.
    void SetState(bool open);
    // Jumps to a finished pose now.
    void Snap(bool open);
    // 0 = closed pose, 1 = open pose.
    float Progress() const { return progress_; }

    void Awake() override;
    void Update() override;

  private:
    void ApplyPose();
    void Finish();

    float progress_ = 0;
    int direction_ = 0;  // +1 opening, -1 closing
    float wait_ = 0;
    bool open_ = false;
};

}  // namespace engine
