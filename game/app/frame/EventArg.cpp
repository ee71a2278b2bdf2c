/*
 * Renders an event's payload as a single JSON value, testing the kinds in turn.
 */
#include "game/app/frame/EventArg.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace tw {

std::string EventArg::ToJson() const {
    if (IsInt()) return std::to_string(AsInt());
    if (IsFloat()) return nlohmann::json(AsFloat()).dump();
    if (IsBool()) return AsBool() ? "true" : "false";
    // dump adds the quotes and escapes, and throws on text that is not valid UTF-8.
    if (IsText()) return nlohmann::json(AsText()).dump();
    if (IsComponent()) {
        auto* c = AsComponent();
        return c ? nlohmann::json(c->gameObject().name).dump() : "null";
    }
    return "null";
}

}  // namespace tw
