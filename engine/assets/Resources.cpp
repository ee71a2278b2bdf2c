#include "engine/assets/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/assets/AssetLocator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
struct Store {
    std::vector<std::string> roots = Resources::DefaultRoots();
    std::unordered_map<std::string, std::unique_ptr<GameObject>> prefabs;
    std::vector<std::pair<std::vector<std::string>, Resources::PrefabFactory>> factories;
    long instantiations = 0;
};
Store& S() {
    static Store s;
    return s;
}

std::unique_ptr<GameObject> CloneTree(const GameObject& src, RemapContext& remap,
                                      std::vector<std::pair<const Component*, Component*>>& comps) {
    auto dst = std::make_unique<GameObject>(src.name);
    dst->tag = src.tag;
    dst->transform.SetLocalPosition(src.transform.LocalPosition());
    dst->transform.SetLocalRotation(src.transform.LocalRotation());
    dst->transform.SetLocalScale(src.transform.LocalScale());
    if (!src.ActiveSelf()) dst->SetActive(false);
    remap.map[&src] = dst.get();
    auto& reg = ComponentRegistry::Instance();
    for (int i = 0; i < src.ComponentCount(); ++i) {
        const Component* c = src.GetComponentAt(i);
        const ComponentType* type = reg.Find(c->TypeName());
        if (!type) {
            Log::Write("Instantiate: component of '", src.name,
                       "' has no registered type and is not copied");
            continue;
        }
        auto made = type->create();
        made->SetEnabled(c->Enabled());
        Component& added = dst->AttachComponent(std::move(made), type->hooks, type->name);
        remap.map[c] = &added;
        comps.emplace_back(c, &added);
    }
    for (int i = 0; i < src.ChildCount(); ++i)
        dst->AdoptChild(CloneTree(*src.GetChild(i), remap, comps));
    return dst;
}
}  // namespace

void Resources::SetRoots(std::vector<std::string> roots) {
    S().roots = std::move(roots);
    ClearCache();
}

const std::vector<std::string>& Resources::Roots() {
    return S().roots;
}

std::vector<std::string> Resources::DefaultRoots() {
    return AssetLocator::DefaultRoots();
}

std::optional<std::string> Resources::ResolveFile(std::string_view path,
                                                  const std::vector<std::string>& extensions) {
    // Names are folder + name: never let data climb out of the asset roots.
    std::string p(path);
    if (p.find("..") != std::string::npos || (!p.empty() && p[0] == '/')) return std::nullopt;
    std::error_code ec;
    for (auto& root : S().roots)
        for (auto& ext : extensions) {
            std::string full = root + "/" + p + ext;
            if (std::filesystem::is_regular_file(full, ec)) return full;
        }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = ResolveFile(path, {".json", ".txt", ""});
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

GameObject* Resources::LoadPrefab(std::string_view path, DataErrors* errors) {
    auto& s = S();
    std::string key(path);
    if (auto it = s.prefabs.find(key); it != s.prefabs.end()) return it->second.get();
    std::unique_ptr<GameObject> made;
    if (auto file = ResolveFile(key, {".json"})) {
        DataErrors local;
        TemplateReader reader(errors ? *errors : local);
        made = reader.ReadTemplate(key);
    } else {
        for (auto& [exts, factory] : s.factories) {
            if (auto f = ResolveFile(key, exts)) {
                made = factory(key, *f);
                if (made) break;
            }
        }
    }
    GameObject* raw = made.get();
    s.prefabs[key] = std::move(made);
    return raw;
}

void Resources::AddPrefabFactory(std::vector<std::string> extensions, PrefabFactory factory) {
    S().factories.emplace_back(std::move(extensions), std::move(factory));
}

long Resources::InstantiateCount() {
    return S().instantiations;
}

std::unique_ptr<GameObject> Resources::Clone(const GameObject& original) {
    RemapContext remap;
    std::vector<std::pair<const Component*, Component*>> comps;
    auto copy = CloneTree(original, remap, comps);
    auto& reg = ComponentRegistry::Instance();
    for (auto& [src, dst] : comps) {
        const ComponentType* type = reg.Find(src->TypeName());
        for (auto& f : type->fields) f.copy(*src, *dst, remap);
    }
    ++S().instantiations;
    return copy;
}

GameObject& Resources::Instantiate(const GameObject& original, GameObject* parent) {
    auto copy = Clone(original);
    GameObject& ref = *copy;
    if (parent)
        parent->AdoptChild(std::move(copy));
    else
        Runtime::Current().AddRoot(std::move(copy));
    return ref;
}

void Resources::ClearCache() {
    S().prefabs.clear();
}

}  // namespace engine
