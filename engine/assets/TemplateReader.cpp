#include "engine/assets/TemplateReader.h"

#include <fstream>
#include <sstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
constexpr int kMaxIncludeDepth = 16;

std::optional<nlohmann::json> ParseFile(const std::string& resourcePath, std::string& fileOut,
                                        DataErrors& errors) {
    auto file = Resources::ResolveFile(resourcePath, {".json"});
    if (!file) {
        errors.Add(resourcePath, "", "", "file not found");
        return std::nullopt;
    }
    fileOut = *file;
    auto bytes = Resources::ReadFile(*file);
    if (!bytes) {
        errors.Add(*file, "", "", "cannot be read");
        return std::nullopt;
    }
    const std::string& text = *bytes;
    try {
        // Reading, copying and destroying objects recurse once per level.
        nlohmann::json j;
        if (!JsonNesting::ParseSane(text, j)) {
            errors.Add(*file, "", "",
                       "nests deeper than " + std::to_string(JsonNesting::kSaneDepth) + " levels");
            return std::nullopt;
        }
        return j;
    } catch (const nlohmann::json::exception& e) {
        // Bad syntax, and also numbers too large for any number type.
        errors.Add(*file, "", "", std::string("malformed JSON: ") + e.what());
        return std::nullopt;
    }
}

GameObject* FindFromRoots(const std::vector<GameObject*>& roots, std::string_view path) {
    if (!path.empty() && path[0] == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto* r : roots) {
        if (r->name != first) continue;
        if (slash == std::string_view::npos) return r;
        if (auto* f = r->Find(path.substr(slash + 1))) return f;
    }
    return nullptr;
}
}  // namespace

struct TemplateReader::FileScope {
    std::string file;
    GameObject* root = nullptr;
    std::vector<GameObject*>* sceneRoots = nullptr;  // set while reading a scene
    std::vector<std::function<void()>>* fixups = nullptr;
    bool useWorld = true;

    GameObject* Resolve(const std::string& path) const {
        if (!path.empty() && path[0] == '/') {
            if (sceneRoots)
                if (auto* g = FindFromRoots(*sceneRoots, path)) return g;
            return useWorld && Runtime::HasCurrent() ? Runtime::Current().Find(path) : nullptr;
        }
        if (sceneRoots && !root) return FindFromRoots(*sceneRoots, path);
        return root ? root->Find(path) : nullptr;
    }
};

std::unique_ptr<GameObject> TemplateReader::ReadTemplate(const std::string& resourcePath) {
    std::string file;
    auto j = ParseFile(resourcePath, file, errors_);
    if (!j) return nullptr;
    return ReadTemplateJson(*j, file);
}

std::unique_ptr<GameObject> TemplateReader::ReadTemplateJson(const nlohmann::json& j,
                                                             const std::string& file) {
    std::vector<std::function<void()>> fixups;
    FileScope scope{file, nullptr, nullptr, &fixups, useWorld_};
    auto root = ReadObject(j, file, "", scope, 0);
    for (auto& f : fixups) f();
    return root;
}

std::vector<std::unique_ptr<GameObject>> TemplateReader::ReadScene(
    const std::string& resourcePath) {
    std::vector<std::unique_ptr<GameObject>> out;
    std::string file;
    auto j = ParseFile(resourcePath, file, errors_);
    if (!j) return out;
    if (!j->is_object() || !j->contains("objects") || !(*j)["objects"].is_array()) {
        errors_.Add(file, "", "objects", "a scene is {\"objects\": [...]}");
        return out;
    }
    std::vector<std::function<void()>> fixups;
    std::vector<GameObject*> roots;
    FileScope scope{file, nullptr, &roots, &fixups, useWorld_};
    const auto& objs = (*j)["objects"];
    for (size_t i = 0; i < objs.size(); ++i) {
        auto go = ReadObject(objs[i], file, "/objects/" + std::to_string(i), scope, 0);
        if (go) {
            roots.push_back(go.get());
            out.push_back(std::move(go));
        }
        scope.root = nullptr;  // scene paths start at the roots
    }
    for (auto& f : fixups) f();
    return out;
}

std::unique_ptr<GameObject> TemplateReader::ReadObject(const nlohmann::json& j,
                                                       const std::string& file,
                                                       const std::string& pointer, FileScope& scope,
                                                       int depth) {
    if (!j.is_object()) {
        errors_.Add(file, pointer, "", "an object must be a JSON object");
        return nullptr;
    }
    std::unique_ptr<GameObject> go;
    if (j.contains("include")) {
        if (!j["include"].is_string()) {
            errors_.Add(file, pointer, "include", "expected a resource path");
            return nullptr;
        }
        if (depth >= kMaxIncludeDepth) {
            errors_.Add(file, pointer, "include", "includes nest too deep (a cycle?)");
            return nullptr;
        }
        std::string incFile;
        auto inc = ParseFile(j["include"].get<std::string>(), incFile, errors_);
        if (!inc) return nullptr;
        FileScope inner{incFile, nullptr, scope.sceneRoots, scope.fixups, scope.useWorld};
        go = ReadObject(*inc, incFile, "", inner, depth + 1);
        if (!go) return nullptr;
    } else {
        go = std::make_unique<GameObject>(j.value("name", "GameObject"));
    }
    // Relative paths start at the file's root; a scene's own objects start at its root list.
    if (!scope.root && (!scope.sceneRoots || depth > 0)) scope.root = go.get();

    static const char* kKeys[] = {"name",  "active",     "tag",      "pos",     "rot",
                                  "scale", "components", "children", "include", "note"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (auto* k : kKeys) known = known || it.key() == k;
        if (!known) errors_.Add(file, pointer, it.key(), "unknown key");
    }
    if (j.contains("name")) {
        if (j["name"].is_string())
            go->name = j["name"].get<std::string>();
        else
            errors_.Add(file, pointer, "name", "expected a text");
    }
    if (j.contains("tag")) {
        if (j["tag"].is_string())
            go->tag = j["tag"].get<std::string>();
        else
            errors_.Add(file, pointer, "tag", "expected a text");
    }
    auto readVec = [&](const char* key, Vector3& v, float def) {
        if (!j.contains(key)) return false;
        std::vector<std::string> msgs;
        ReadContext ctx{file, pointer + "/" + key, &msgs, nullptr, nullptr};
        const auto& val = j[key];
        if (val.is_number() && FieldIO::Fits<float>(val)) {
            float f = val.get<float>();
            v = {f, f, std::string(key) == "scale" ? f : def};
            return true;
        }
        if (FieldIO::Read(val, v, ctx)) return true;
        for (auto& m : msgs) errors_.Add(file, pointer, key, m);
        return false;
    };
    Vector3 v;
    if (readVec("pos", v, 0)) go->transform.SetLocalPosition(v);
    if (readVec("rot", v, 0)) go->transform.SetLocalEulerAngles(v);
    if (j.contains("scale")) {
        Vector3 s{1, 1, 1};
        float xy[2] = {1, 1};
        std::vector<std::string> msgs;
        ReadContext ctx{file, pointer + "/scale", &msgs, nullptr, nullptr};
        if (j["scale"].is_array() && j["scale"].size() == 2) {
            if (FieldIO::ReadFloatArray(j["scale"], xy, 2, 2, ctx))
                go->transform.SetLocalScale({xy[0], xy[1], 1});
            for (auto& m : msgs) errors_.Add(file, pointer, "scale", m);
        } else if (readVec("scale", s, 1)) {
            go->transform.SetLocalScale(s);
        }
    }
    if (j.contains("components")) {
        if (j["components"].is_array())
            ReadComponents(*go, j["components"], file, pointer + "/components", scope);
        else
            errors_.Add(file, pointer, "components", "expected an array");
    }
    if (j.contains("children")) {
        const auto& ch = j["children"];
        if (!ch.is_array()) {
            errors_.Add(file, pointer, "children", "expected an array");
        } else {
            for (size_t i = 0; i < ch.size(); ++i) {
                auto child = ReadObject(ch[i], file, pointer + "/children/" + std::to_string(i),
                                        scope, depth);
                if (child) go->AdoptChild(std::move(child));
            }
        }
    }
    if (j.contains("active")) {
        if (j["active"].is_boolean())
            go->SetActive(j["active"].get<bool>());
        else
            errors_.Add(file, pointer, "active", "expected true or false");
    }
    return go;
}

void TemplateReader::ReadComponents(GameObject& go, const nlohmann::json& list,
                                    const std::string& file, const std::string& pointer,
                                    FileScope& scope) {
    auto& reg = ComponentRegistry::Instance();
    for (size_t i = 0; i < list.size(); ++i) {
        std::string ptr = pointer + "/" + std::to_string(i);
        const auto& cj = list[i];
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            errors_.Add(file, ptr, "type", "a component needs a \"type\"");
            continue;
        }
        std::string typeName = cj["type"].get<std::string>();
        const ComponentType* type = reg.Find(typeName);
        if (!type) {
            errors_.Add(file, ptr, "type", "unknown component type '" + typeName + "'");
            continue;
        }
        auto comp = type->create();
        Component& c = go.AttachComponent(std::move(comp), type->hooks, type->name);
        // A file scope lives only while reading: fixups keep a copy.
        FileScope copy = scope;
        auto resolve = [copy](const std::string& path) { return copy.Resolve(path); };
        const auto rootPaths = scope.sceneRoots                     ? ReadContext::RootPaths::Judged
                               : useWorld_ && Runtime::HasCurrent() ? ReadContext::RootPaths::Logged
                                                                    : ReadContext::RootPaths::Open;
        for (auto it = cj.begin(); it != cj.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type" || key == "note") continue;
            if (key == "enabled") {
                if (it->is_boolean())
                    c.SetEnabled(it->get<bool>());
                else
                    errors_.Add(file, ptr, key, "expected true or false");
                continue;
            }
            const auto* field = type->FindField(key);
            if (!field) {
                errors_.Add(file, ptr, key, "unknown field of " + typeName);
                continue;
            }
            std::vector<std::string> msgs;
            ReadContext ctx{file,         ptr + "/" + key, &msgs,    resolve,
                            scope.fixups, &errors_,        rootPaths};
            if (!field->read(c, *it, ctx))
                for (auto& m : msgs) errors_.Add(file, ptr, key, m);
        }
    }
}

}  // namespace engine
