#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// One key of a curve: the value at a time and the slopes arriving and leaving it. An infinite
// tangent makes the segment a step (the value holds until the next key).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// How a curve continues before its first key and after its last.
enum class WrapMode { Clamp, Loop, PingPong };

// A keyframed curve with cubic Hermite segments; serves as a tween ease and as plain data
// (speed profiles by time fraction or by angle).
//
// Data form, as scene and template files write it:
//   {"keys": [[t, v, in, out], [t, v], ...], "pre": "clamp", "post": "loop"}
// or the shorthand [[t, v], [t, v], ...]. Keys given as [t, v] get automatic smooth tangents
// (the slope between their neighbours, flat at a local peak or trough, the one-sided slope at
// either end); keys may also be objects {"time", "value", "inTangent", "outTangent"}.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys, WrapMode pre = WrapMode::Clamp,
                            WrapMode post = WrapMode::Clamp);

    // Straight line from (t0, v0) to (t1, v1) and the smooth S from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Builds from data; throws std::invalid_argument naming the faulty key.
    static AnimationCurve FromJson(const nlohmann::json& data);
    // Same, without throwing: false and a message on malformed data (out is left unchanged).
    static bool TryFromJson(const nlohmann::json& data, AnimationCurve& out, std::string& error);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }
    // Inserts in time order (a key at an existing time replaces it); returns its index.
    int AddKey(const Keyframe& key);
    // Sets key i's tangents from its neighbours as the automatic smoothing above does.
    void SmoothTangents(int index);
    // Makes room for this many keys, so that assigning a curve as long allocates nothing.
    void Reserve(int keys) { keys_.reserve(static_cast<std::size_t>(keys > 0 ? keys : 0)); }

    WrapMode PreWrapMode() const { return pre_; }
    WrapMode PostWrapMode() const { return post_; }
    void SetPreWrapMode(WrapMode m) { pre_ = m; }
    void SetPostWrapMode(WrapMode m) { post_ = m; }

    // Time of the first and last keys (0 for an empty curve).
    float StartTime() const { return keys_.empty() ? 0 : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0 : keys_.back().time; }

  private:
    float EvaluateInside(float time) const;

    std::vector<Keyframe> keys_;
    WrapMode pre_ = WrapMode::Clamp;
    WrapMode post_ = WrapMode::Clamp;
};

}  // namespace engine
