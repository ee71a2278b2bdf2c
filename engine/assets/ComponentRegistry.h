#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/FieldIO.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// What a bound handler receives: the pressed button (or other sender) and a text argument.
struct HandlerArgs {
    GameObject* sender = nullptr;
    std::string text;
};

// How data builds one component type: its factory, its fields and its named handlers.
struct ComponentType {
    struct Field {
        std::string name;
        std::function<bool(Component&, const nlohmann::json&, ReadContext&)> read;
        std::function<void(const Component&, Component&, const RemapContext&)> copy;
    };
    struct Handler {
        std::string name;
        std::function<void(Component&, const HandlerArgs&)> call;
    };

    std::string name;
    std::uint8_t hooks = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component&)> isInstance;  // true for this type and subclasses
    std::vector<Field> fields;
    std::vector<Handler> handlers;

    const Field* FindField(const std::string& n) const;
    const Handler* FindHandler(const std::string& n) const;
};

// Builder returned by ComponentRegistry::Add, chaining fields and handlers.
template <typename T>
class ComponentTypeBuilder {
  public:
    explicit ComponentTypeBuilder(ComponentType& t) : type_(t) {}

    template <typename V, typename C>
    ComponentTypeBuilder& Field(const std::string& name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        type_.fields.push_back({name,
                                [member](Component& c, const nlohmann::json& j, ReadContext& ctx) {
                                    return FieldIO::Read(j, static_cast<T&>(c).*member, ctx);
                                },
                                [member](const Component& s, Component& d, const RemapContext& r) {
                                    FieldIO::Copy(static_cast<const T&>(s).*member,
                                                  static_cast<T&>(d).*member, r);
                                }});
        return *this;
    }

    // A field read by custom code (for values that need work when set).
    ComponentTypeBuilder& Custom(const std::string& name,
                                 std::function<bool(T&, const nlohmann::json&, ReadContext&)> read,
                                 std::function<void(const T&, T&, const RemapContext&)> copy) {
        type_.fields.push_back({name,
                                [read](Component& c, const nlohmann::json& j, ReadContext& ctx) {
                                    return read(static_cast<T&>(c), j, ctx);
                                },
                                [copy](const Component& s, Component& d, const RemapContext& r) {
                                    copy(static_cast<const T&>(s), static_cast<T&>(d), r);
                                }});
        return *this;
    }

    // Handlers bindable by name: void(), void(GameObject* sender) or void(const std::string&).
    template <typename C>
    ComponentTypeBuilder& Handler(const std::string& name, void (C::*method)()) {
        type_.handlers.push_back(
            {name, [method](Component& c, const HandlerArgs&) { (static_cast<T&>(c).*method)(); }});
        return *this;
    }
    template <typename C>
    ComponentTypeBuilder& Handler(const std::string& name, void (C::*method)(GameObject*)) {
        type_.handlers.push_back({name, [method](Component& c, const HandlerArgs& a) {
                                      (static_cast<T&>(c).*method)(a.sender);
                                  }});
        return *this;
    }
    template <typename C>
    ComponentTypeBuilder& Handler(const std::string& name, void (C::*method)(const std::string&)) {
        type_.handlers.push_back({name, [method](Component& c, const HandlerArgs& a) {
                                      (static_cast<T&>(c).*method)(a.text);
                                  }});
        return *this;
    }

    // Inherits the fields and handlers registered for a base type (register the base first).
    ComponentTypeBuilder& Inherits(const std::string& baseName);

  private:
    ComponentType& type_;
};

// Type name → how to build it from data. One per process; modules add their types at start-up.
class ComponentRegistry {
  public:
    static ComponentRegistry& Instance();

    template <typename T>
    ComponentTypeBuilder<T> Add(const std::string& name) {
        auto& t = types_[name];
        t = ComponentType{};
        t.name = name;
        t.hooks = Component::HooksOf<T>();
        t.create = [] { return std::unique_ptr<Component>(new T()); };
        t.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        return ComponentTypeBuilder<T>(t);
    }

    const ComponentType* Find(const std::string& name) const;
    // Makes a component of a registered type; null when unknown.
    std::unique_ptr<Component> Create(const std::string& name) const;
    // Attaches a new component of a registered type to go (hooks run if go is active).
    Component* AddTo(GameObject& go, const std::string& name) const;
    // The first component on go that is the named type or a subclass of it.
    Component* FindOn(const GameObject& go, const std::string& typeName) const;
    // Calls method on every component of go that has a handler of that name; returns how many.
    int SendMessage(GameObject& go, const std::string& method, const std::string& arg = "",
                    GameObject* sender = nullptr) const;

  private:
    std::unordered_map<std::string, ComponentType> types_;
};

template <typename T>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Inherits(const std::string& baseName) {
    if (auto* base = ComponentRegistry::Instance().Find(baseName)) {
        type_.fields.insert(type_.fields.begin(), base->fields.begin(), base->fields.end());
        type_.handlers.insert(type_.handlers.begin(), base->handlers.begin(), base->handlers.end());
    }
    return *this;
}

}  // namespace engine
