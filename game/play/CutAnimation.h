#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/play/FRUIT_TYPE.h"

namespace engine {
class SkeletonAnimation;
}

namespace tw {

// A cut fruit's two halves: they spread apart, fly into the juicer and feed it on arrival.
class CutAnimation : public engine::Component {
  public:
    engine::Ref<engine::GameObject> left;
    engine::Ref<engine::GameObject> right;
    engine::Ref<engine::SkeletonAnimation> left_animation;
    engine::Ref<engine::SkeletonAnimation> right_animation;
    engine::Vector3 endPos{-4.4f, -6.6f, 0};
    engine::Vector3 leftPos;
    engine::Vector3 rightPos;
    engine::Vector3 leftConner{-2.6f, -1.8f, 0};
    engine::Vector3 rightConner{1.8f, -1.8f, 0};

    // Plays the halves; NONE (-1) plays them without feeding the juicer or returning to the pool.
    void Play(FRUIT_TYPE type);

    void Awake() override;
    void OnEnable() override;
};

}  // namespace tw
