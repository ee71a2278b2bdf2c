#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A sprite frame sequence at a frame rate. Frames go to the frame setter when one is set
// (a UI image, anything), else to the SpriteRenderer or UI Image on this object.
class FlipBook : public Component {
  public:
    std::vector<std::string> frames;  // sprite names
    float fps = 12;
    bool loop = true;
    bool playOnEnable = true;

    using FrameSetter = std::function<void(const std::string& sprite)>;
    void SetFrameSetter(FrameSetter setter) { setter_ = std::move(setter); }

    // From the first frame.
    void Play();
    // Holds the current frame.
    void Stop();
    bool IsPlaying() const { return playing_; }
    int CurrentFrame() const { return frame_; }

    void OnEnable() override;
    void Update() override;

  private:
    void Show(int frame);

    FrameSetter setter_;
    bool playing_ = false;
    float time_ = 0;
    int frame_ = -1;
};

}  // namespace engine
