#pragma once

#include <string_view>

namespace engine {

// The named easing functions a tween can follow; each maps 0..1 to 0..1 (Back and Elastic
// overshoot on the way).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased fraction of t (clamped to 0..1).
float EaseValue(Ease ease, float t);

// "OutQuad" -> Ease::OutQuad; case-sensitive as data writes it. Unknown names give fallback and
// set *known to false when given.
Ease EaseFromName(std::string_view name, Ease fallback = Ease::Linear, bool* known = nullptr);
std::string_view EaseName(Ease ease);

}  // namespace engine
