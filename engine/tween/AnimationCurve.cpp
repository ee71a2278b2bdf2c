/*
 * Holds keyframes sorted by time and blends between them with cubic Hermite segments. Keys arrive
 * through AddKey, which keeps times strictly increasing, or through TryFromJson, which checks,
 * sorts and smooths them before filling a curve. Evaluate first folds a time outside the key range
 * back in according to the wrap modes, then EvaluateInside finds the segment and blends it. The
 * searches and divisions depend on sorted, distinct times, so code that writes keys_ directly must
 * keep that order.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Case, underscores, hyphens and spaces are dropped before matching, so "Ping-Pong" reads as
// pingpong. On failure out keeps its value.
bool ParseWrap(const nlohmann::json& v, WrapMode& out) {
    if (!v.is_string()) return false;
    std::string s = v.get<std::string>();
    std::string lower;
    for (char c : s)
        if (c != '_' && c != '-' && c != ' ')
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "clamp" || lower == "clampforever" || lower == "once" || lower == "default") {
        out = WrapMode::Clamp;
    } else if (lower == "loop" || lower == "repeat") {
        out = WrapMode::Loop;
    } else if (lower == "pingpong") {
        out = WrapMode::PingPong;
    } else {
        return false;
    }
    return true;
}

float Number(const nlohmann::json& v) {
    return v.get<float>();
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, WrapMode pre, WrapMode post)
    : pre_(pre), post_(post) {
    keys_.reserve(keys.size());
    for (const auto& k : keys) AddKey(k);
}

// Equal times give slope 0 instead of a division by zero, and the second key then replaces the
// first, leaving a constant v1.
AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

// Zero slopes at both ends give a smooth S: going from 0 to 1, a quarter of the way in yields
// 0.15625 and halfway 0.5.
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto pos = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                [](const Keyframe& k, float t) { return k.time < t; });
    // Replacing a key at an equal time, rather than inserting beside it, keeps zero-length
    // segments out.
    if (pos != keys_.end() && pos->time == key.time) {
        *pos = key;
    } else {
        pos = keys_.insert(pos, key);
    }
    return static_cast<int>(pos - keys_.begin());
}

void AnimationCurve::SmoothTangents(int i) {
    int n = Length();
    if (i < 0 || i >= n) return;
    Keyframe& k = keys_[i];
    float slope = 0;
    if (n == 1) {
        slope = 0;
    } else if (i == 0) {
        slope = (keys_[1].value - k.value) / (keys_[1].time - k.time);
    } else if (i == n - 1) {
        slope = (k.value - keys_[i - 1].value) / (k.time - keys_[i - 1].time);
    } else {
        const Keyframe& a = keys_[i - 1];
        const Keyframe& b = keys_[i + 1];
        // Zero or less means the value turns here or is level on one side, and a flat tangent
        // avoids overshooting the key. Otherwise (0, 0), (1, 2), (3, 3) gives the middle key slope
        // 3 / 3 = 1.
        bool extremum = (k.value - a.value) * (b.value - k.value) <= 0;
        slope = extremum ? 0 : (b.value - a.value) / (b.time - a.time);
    }
    k.inTangent = k.outTangent = slope;
}

bool AnimationCurve::TryFromJson(const nlohmann::json& data, AnimationCurve& out,
                                 std::string& error) {
    const nlohmann::json* keys = &data;
    WrapMode pre = WrapMode::Clamp, post = WrapMode::Clamp;
    if (data.is_object()) {
        auto it = data.find("keys");
        if (it == data.end() || !it->is_array()) {
            error = "keys: expected an array of keys";
            return false;
        }
        keys = &*it;
        for (const char* name : {"pre", "post"}) {
            auto w = data.find(name);
            if (w == data.end()) continue;
            // The second letter tells the names apart: r in "pre", o in "post".
            if (!ParseWrap(*w, name[1] == 'r' ? pre : post)) {
                error = std::string(name) + ": expected \"clamp\", \"loop\" or \"pingpong\"";
                return false;
            }
        }
    } else if (!data.is_array()) {
        error = "expected an object with \"keys\" or an array of [time, value] pairs";
        return false;
    }

    AnimationCurve curve({}, pre, post);
    std::vector<bool> autoTangent;
    std::vector<Keyframe> parsed;
    for (size_t i = 0; i < keys->size(); ++i) {
        const auto& k = (*keys)[i];
        std::string where = "keys[" + std::to_string(i) + "]";
        Keyframe key;
        bool smooth = false;
        if (k.is_array()) {
            if (k.size() != 2 && k.size() != 4) {
                error = where + ": expected [time, value] or [time, value, inTangent, outTangent]";
                return false;
            }
            for (const auto& x : k)
                if (!x.is_number()) {
                    error = where + ": expected numbers";
                    return false;
                }
            key.time = Number(k[0]);
            key.value = Number(k[1]);
            if (k.size() == 4) {
                key.inTangent = Number(k[2]);
                key.outTangent = Number(k[3]);
            } else {
                smooth = true;
            }
        } else if (k.is_object()) {
            auto t = k.find("time"), v = k.find("value");
            if (t == k.end() || v == k.end() || !t->is_number() || !v->is_number()) {
                error = where + ": expected numeric \"time\" and \"value\"";
                return false;
            }
            key.time = Number(*t);
            key.value = Number(*v);
            auto in = k.find("inTangent"), outT = k.find("outTangent");
            // One given tangent is enough to turn smoothing off; the other then stays at 0.
            smooth = in == k.end() && outT == k.end();
            if (in != k.end()) {
                if (!in->is_number()) {
                    error = where + ".inTangent: expected a number";
                    return false;
                }
                key.inTangent = Number(*in);
            }
            if (outT != k.end()) {
                if (!outT->is_number()) {
                    error = where + ".outTangent: expected a number";
                    return false;
                }
                key.outTangent = Number(*outT);
            }
        } else {
            error = where + ": expected an array or an object";
            return false;
        }
        // Tangents are left out of this test because an infinite one marks a step in
        // EvaluateInside.
        if (!std::isfinite(key.time) || !std::isfinite(key.value)) {
            error = where + ": time and value must be finite";
            return false;
        }
        // The keys are not sorted yet, so a repeated time can only be found by comparing with each
        // earlier key.
        for (const auto& p : parsed)
            if (p.time == key.time) {
                error = where + ": two keys at time " + std::to_string(key.time);
                return false;
            }
        parsed.push_back(key);
        autoTangent.push_back(smooth);
    }
    // Tangents are smoothed once every key is in place, in time order.
    std::vector<size_t> order(parsed.size());
    // Indices are sorted rather than keys, because autoTangent is filled in input order and must
    // still match.
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return parsed[a].time < parsed[b].time; });
    // The keys are now sorted and distinct, so they can skip AddKey, and position j in order is
    // also the key's index in the curve.
    for (size_t i : order) curve.keys_.push_back(parsed[i]);
    for (size_t j = 0; j < order.size(); ++j)
        if (autoTangent[order[j]]) curve.SmoothTangents(static_cast<int>(j));
    out = std::move(curve);
    return true;
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& data) {
    AnimationCurve c;
    std::string error;
    if (!TryFromJson(data, c, error)) throw std::invalid_argument("animation curve: " + error);
    return c;
}

float AnimationCurve::EvaluateInside(float time) const {
    // Binary search for the segment [keys_[i], keys_[i + 1]] holding time.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // it is the first key later than time, so a time exactly on a key uses the segment leaving it,
    // and the last key's own time reaches the end test below.
    if (it == keys_.begin()) return keys_.front().value;
    if (it == keys_.end()) return keys_.back().value;
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    float dt = b.time - a.time;
    // An infinite slope would make the sum below infinite or NaN, so the left value is held
    // instead.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Slopes are per unit of time while s runs 0..1, hence the factor dt. With keys (0, 0) and (2,
    // 4) and slopes of 2, time 1 gives s = 0.5 and 0 + 0.5 + 2 - 0.5 = 2.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1) return keys_.front().value;
    float start = keys_.front().time, end = keys_.back().time;
    float span = end - start;
    if (time < start || time > end) {
        WrapMode mode = time < start ? pre_ : post_;
        switch (mode) {
            case WrapMode::Clamp:
                return time < start ? keys_.front().value : keys_.back().value;
            case WrapMode::Loop: {
                float u = std::fmod(time - start, span);
                // fmod keeps the sign of its first argument: over keys 0..2, time -0.5 leaves -0.5
                // and becomes 1.5, while 2.5 becomes 0.5.
                if (u < 0) u += span;
                time = start + u;
                break;
            }
            case WrapMode::PingPong: {
                float u = std::fmod(time - start, 2 * span);
                if (u < 0) u += 2 * span;
                // The second half of the double span runs backwards: over keys 0..2, time 3 gives
                // u = 3, which folds to 4 - 3 = 1.
                time = start + (u <= span ? u : 2 * span - u);
                break;
            }
        }
    }
    return EvaluateInside(time);
}

}  // namespace engine
