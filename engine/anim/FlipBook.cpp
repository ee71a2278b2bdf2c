/*
 * Turns elapsed time into a frame index and hands that frame's sprite name to a setter, a
 * SpriteRenderer or a UIImage, in that order of preference, and only when the index changes.
 */
#include "engine/anim/FlipBook.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIImage.h"

namespace engine {

void FlipBook::OnEnable() {
    if (playOnEnable) Play();
}

void FlipBook::Play() {
    playing_ = !frames.empty();
    time_ = 0;
    // No frame has index -1, so Show(0) gets past its same-frame check even on a replay.
    frame_ = -1;
    if (playing_) Show(0);
}

void FlipBook::Stop() {
    playing_ = false;
}

void FlipBook::Update() {
    if (!playing_ || frames.empty() || fps <= 0) return;
    time_ += Time::deltaTime();
    int n = static_cast<int>(frames.size());
    // A small slack keeps frame boundaries stable against summed frame times.
    int index = static_cast<int>(std::floor(time_ * fps + 1e-4f));
    // With 3 frames at 12 fps, 0.25 s gives index 3: looping wraps to 0, otherwise frame 2 stays
    // and playing ends.
    if (loop) {
        index %= n;
    } else if (index >= n) {
        index = n - 1;
        playing_ = false;
    }
    Show(index);
}

void FlipBook::Show(int frame) {
    if (frame == frame_) return;
    frame_ = frame;
    const std::string& name = frames[frame];
    if (setter_) {
        setter_(name);
        return;
    }
    if (auto* s = gameObject().GetComponent<SpriteRenderer>())
        s->SetSprite(name);
    else if (auto* img = gameObject().GetComponent<UIImage>())
        img->sprite = name;
}

}  // namespace engine
