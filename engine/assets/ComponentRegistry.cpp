/*
 * Looks up component types by name and uses their entries to create, attach, find and message
 * components. Bound handlers go through the same lookup: Invoke finds the target's component and
 * then the handler to call on it. The colour reader for data fields is here too.
 */
#include "engine/assets/ComponentRegistry.h"

#include <cctype>

#include "engine/core/Log.h"

namespace engine {

const ComponentType::Field* ComponentType::FindField(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const ComponentType::Handler* ComponentType::FindHandler(const std::string& n) const {
    // Later entries (the subclass's own) win over inherited ones.
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
        if (it->name == n) return &*it;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
    // Built on first use, so types can be registered during static initialisation in whatever
    // order it runs.
    static ComponentRegistry registry;
    return registry;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
    // Entries of an unordered_map stay in place when others are added, so the returned pointer
    // survives later registrations. Adding the same name again overwrites the entry behind it.
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) const {
    auto* t = Find(name);
    return t ? t->create() : nullptr;
}

Component* ComponentRegistry::AddTo(GameObject& go, const std::string& name) const {
    auto* t = Find(name);
    if (!t) return nullptr;
    return &go.AttachComponent(t->create(), t->hooks, t->name);
}

Component* ComponentRegistry::FindOn(const GameObject& go, const std::string& typeName) const {
    auto* t = Find(typeName);
    for (int i = 0; i < go.ComponentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        // A registered name also matches subclasses through its type test; an unregistered one
        // must equal the component's type name exactly.
        if (t ? t->isInstance(*c) : c->TypeName() == typeName) return c;
    }
    return nullptr;
}

int ComponentRegistry::SendMessage(GameObject& go, const std::string& method,
                                   const std::string& arg, GameObject* sender) const {
    int calls = 0;
    // A handler may add or destroy components, so the calls run over a list of references taken
    // beforehand and check each one just before use. Components added meanwhile aren't called.
    std::vector<Ref<Component>> comps;
    for (int i = 0; i < go.ComponentCount(); ++i) comps.emplace_back(go.GetComponentAt(i));
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c) continue;
        auto* t = Find(c->TypeName());
        if (!t) continue;
        if (auto* h = t->FindHandler(method)) {
            h->call(*c, HandlerArgs{sender, arg});
            ++calls;
        }
    }
    return calls;
}

bool HandlerBinding::Invoke(GameObject* sender) const {
    GameObject* go = target.Get();
    if (!go) {
        Log::Write("handler ", component, ".", method, ": target is gone");
        return false;
    }
    auto& reg = ComponentRegistry::Instance();
    Component* c = component.empty() ? nullptr : reg.FindOn(*go, component);
    if (!component.empty() && !c) {
        Log::Write("handler ", component, ".", method, ": no ", component, " on '", go->name, "'");
        return false;
    }
    // Without a component name the message goes to all components of the target, and one call is
    // enough for success.
    if (!c) return reg.SendMessage(*go, method, argument, sender) > 0;
    // The instance's own registered type may add handlers; the named type's always apply.
    const ComponentType* own = reg.Find(c->TypeName());
    // If the binding names a base type and the object holds a subclass, the subclass's entry is
    // searched first and the base's entry only when that has no such handler.
    const ComponentType::Handler* h = own ? own->FindHandler(method) : nullptr;
    if (!h)
        if (auto* named = reg.Find(component)) h = named->FindHandler(method);
    if (!h) {
        Log::Write("handler ", component, ".", method, ": no such handler");
        return false;
    }
    h->call(*c, HandlerArgs{sender, argument});
    return true;
}

bool FieldIO::ReadColor(const nlohmann::json& j, Color& c, ReadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        if (s.size() != 6 && s.size() != 8) return Fail(ctx, "expected #RRGGBB or #RRGGBBAA");
        // Two hex digits exactly: stoi alone would take "0x" or " f" as a number.
        auto hex = [&](size_t i) -> int {
            if (!std::isxdigit(static_cast<unsigned char>(s[i])) ||
                !std::isxdigit(static_cast<unsigned char>(s[i + 1])))
                return -1;
            return std::stoi(s.substr(i, 2), nullptr, 16);
        };
        // "#FF8000" loses its '#' and gives 255, 128, 0 with alpha 255. The length check above
        // keeps these positions inside the string.
        int r = hex(0), g = hex(2), b = hex(4), a = s.size() == 8 ? hex(6) : 255;
        if (r < 0 || g < 0 || b < 0 || a < 0) return Fail(ctx, "bad hex colour");
        c = Color::FromBytes(r, g, b, a);
        return true;
    }
    // Alpha is preset, so [1, 0.5, 0] gives an opaque colour.
    float f[4] = {1, 1, 1, 1};
    if (!ReadFloatArray(j, f, 3, 4, ctx)) return false;
    c = {f[0], f[1], f[2], f[3]};
    return true;
}

}  // namespace engine
