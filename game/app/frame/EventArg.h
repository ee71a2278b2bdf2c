#pragma once

#include <string>
#include <variant>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tw {

// The one optional payload of a bus event: none, an int, a float, a bool, a text or a component.
class EventArg {
  public:
    EventArg() = default;
    EventArg(int v) : value_(v) {}
    EventArg(float v) : value_(v) {}
    EventArg(bool v) : value_(v) {}
    EventArg(std::string v) : value_(std::move(v)) {}
    EventArg(const char* v) : value_(std::string(v)) {}
    EventArg(engine::Component* c) : value_(engine::Ref<engine::Component>(c)) {}
    EventArg(engine::Component& c) : value_(engine::Ref<engine::Component>(c)) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsInt() const { return std::holds_alternative<int>(value_); }
    bool IsFloat() const { return std::holds_alternative<float>(value_); }
    bool IsBool() const { return std::holds_alternative<bool>(value_); }
    bool IsText() const { return std::holds_alternative<std::string>(value_); }
    bool IsComponent() const {
        return std::holds_alternative<engine::Ref<engine::Component>>(value_);
    }

    // Each reads its own kind and gives a neutral value for any other kind.
    int AsInt() const { return IsInt() ? std::get<int>(value_) : 0; }
    float AsFloat() const { return IsFloat() ? std::get<float>(value_) : 0.f; }
    bool AsBool() const { return IsBool() && std::get<bool>(value_); }
    const std::string& AsText() const {
        static const std::string empty;
        return IsText() ? std::get<std::string>(value_) : empty;
    }
    engine::Component* AsComponent() const {
        return IsComponent() ? std::get<engine::Ref<engine::Component>>(value_).Get() : nullptr;
    }
    template <typename T>
    T* As() const {
        return dynamic_cast<T*>(AsComponent());
    }

    // The payload as JSON text for traces: null, a number, true/false, a quoted text, or the
    // component's object name.
    std::string ToJson() const;

  private:
    std::variant<std::monostate, int, float, bool, std::string, engine::Ref<engine::Component>>
        value_;
};

}  // namespace tw
