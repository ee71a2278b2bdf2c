#pragma once

#include <nlohmann/json.hpp>

namespace engine {

// Padding of a layout group in reference units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    bool operator==(const RectOffset& o) const = default;

    // [left, right, top, bottom] or {"left", "right", "top", "bottom"}.
    static RectOffset FromJson(const nlohmann::json& j) {
        RectOffset r;
        if (j.is_array()) {
            if (j.size() != 4) throw std::runtime_error("expected [left, right, top, bottom]");
            r = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
        } else if (j.is_object()) {
            r.left = j.value("left", 0.f);
            r.right = j.value("right", 0.f);
            r.top = j.value("top", 0.f);
            r.bottom = j.value("bottom", 0.f);
        } else {
            throw std::runtime_error("expected a padding");
        }
        return r;
    }
};

}  // namespace engine
