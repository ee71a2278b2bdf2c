/*
 * Turns a JSON object into a speed profile and throws std::invalid_argument on malformed input.
 * FromJson checks the object and its key names before reading values, and absent keys take
 * defaults through Number or the field initialisers. A throw leaves the caller with no profile
 * rather than a half-filled one.
 */
#include "game/play/PieceProperty.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace tw {

namespace {
float Number(const nlohmann::json& j, const char* key, float fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) throw std::invalid_argument(std::string(key) + ": expected a number");
    return j[key].get<float>();
}
}  // namespace

PieceProperty PieceProperty::FromJson(const nlohmann::json& data) {
    if (!data.is_object()) throw std::invalid_argument("expected a speed profile object");
    // An unrecognised key throws, so a misspelt optional key cannot pass as an absent one.
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string& k = it.key();
        if (k != "minSpeed" && k != "maxSpeed" && k != "time" && k != "curve" &&
            k != "isDistanceMode")
            throw std::invalid_argument("unknown key '" + k + "'");
    }
    PieceProperty p;
    p.minSpeed = Number(data, "minSpeed", 0);
    p.maxSpeed = Number(data, "maxSpeed", 0);
    p.time = Number(data, "time", 1);
    if (data.contains("curve")) p.curve = engine::AnimationCurve::FromJson(data["curve"]);
    if (data.contains("isDistanceMode")) {
        const auto& d = data["isDistanceMode"];
        // Integers work as flags too: 0 is false, 1 or -1 is true, while 1.0 throws.
        if (!d.is_boolean() && !d.is_number_integer())
            throw std::invalid_argument("isDistanceMode: expected true or false");
        p.isDistanceMode = d.is_boolean() ? d.get<bool>() : d.get<int>() != 0;
    }
    return p;
}

}  // namespace tw
