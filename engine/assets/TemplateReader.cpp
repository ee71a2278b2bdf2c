/*
 * Builds detached object trees from json files and reports faults while keeping what can still be
 * read. ParseFile gets the json, from the prefetch worker when it has it; ReadObject then recurses
 * through includes, components and children. A reference can name an object not built yet, so
 * field reads leave fixups, which ReadTemplateJson and ReadScene run once the full tree exists.
 * FileScope carries what paths resolve against: each file has its own root, while the files of one
 * read share the fixup list and the scene roots.
 */
#include "engine/assets/TemplateReader.h"

#include <fstream>
#include <sstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonPrefetch.h"
#include "engine/assets/Resources.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Counts nested files, not child levels, as children are read with their parent's depth. The top
// object has depth 0 and an include at depth 16 is refused, so a chain of 16 includes is read and
// the next one is an error.
constexpr int kMaxIncludeDepth = 16;

// A file's tree; ahead tells whether the read-ahead worker made it (and so should free it).
std::optional<nlohmann::json> ParseFile(const std::string& resourcePath, std::string& fileOut,
                                        bool& ahead, DataErrors& errors) {
    ahead = false;
    auto file = Resources::ResolveFile(resourcePath, {".json"});
    if (!file) {
        errors.Add(resourcePath, "", "", "file not found");
        return std::nullopt;
    }
    fileOut = *file;
    // The path is resolved first so that Take can refuse a tree read from another file. When Take
    // gives nothing, whatever the cause, the file is read below and its faults are reported there.
    if (auto tree = JsonPrefetch::Take(resourcePath, *file)) {
        ahead = true;
        return tree;
    }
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

// Several roots may share a name, so a failed search goes on to the next: for "/A/B" with two
// roots named A, the second is tried when the first has no B.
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

// The usual pos, rot or scale, 2 or 3 numbers in range, read as FieldIO reads a Vector3 but
// without building a context for messages it will not give.
bool QuickVector(const nlohmann::json& val, Vector3& v) {
    if (!val.is_array() || val.size() < 2 || val.size() > 3) return false;
    float f[3] = {0, 0, 0};
    for (size_t i = 0; i < val.size(); ++i) {
        if (!val[i].is_number() || !FieldIO::Fits<float>(val[i])) return false;
        f[i] = val[i].get<float>();
    }
    // Written only on success, so the slower read in readVec still starts from the caller's value.
    // Two numbers leave z at 0: [3, 4] becomes (3, 4, 0).
    v = {f[0], f[1], f[2]};
    return true;
}

// The part of a file scope a reference needs once the whole tree exists.
struct ScopeView {
    GameObject* root = nullptr;
    std::vector<GameObject*>* sceneRoots = nullptr;

    // A leading slash searches the scene being read before the current world, because the new
    // roots have not joined the world yet. Other paths start at the file's root, or at the root
    // list for a scene's own objects, where "Panel/Ok" means the root Panel and Ok below it.
    GameObject* Resolve(const std::string& path, bool useWorld) const {
        if (!path.empty() && path[0] == '/') {
            if (sceneRoots)
                if (auto* g = FindFromRoots(*sceneRoots, path)) return g;
            return useWorld && Runtime::HasCurrent() ? Runtime::Current().Find(path) : nullptr;
        }
        if (sceneRoots && !root) return FindFromRoots(*sceneRoots, path);
        return root ? root->Find(path) : nullptr;
    }
};
}  // namespace

struct TemplateReader::FileScope {
    std::string file;
    GameObject* root = nullptr;
    std::vector<GameObject*>* sceneRoots = nullptr;  // set while reading a scene
    // Owned by the outermost read; included files append to the same list.
    std::vector<std::function<void()>>* fixups = nullptr;
    bool useWorld = true;
};

std::unique_ptr<GameObject> TemplateReader::ReadTemplate(const std::string& resourcePath) {
    std::string file;
    bool ahead = false;
    auto j = ParseFile(resourcePath, file, ahead, errors_);
    if (!j) return nullptr;
    auto root = ReadTemplateJson(*j, file);
    if (ahead) JsonPrefetch::Discard(std::move(*j));
    return root;
}

std::unique_ptr<GameObject> TemplateReader::ReadTemplateJson(const nlohmann::json& j,
                                                             const std::string& file) {
    std::vector<std::function<void()>> fixups;
    FileScope scope{file, nullptr, nullptr, &fixups, useWorld_};
    auto root = ReadObject(j, file, "", scope, 0);
    // Runs after the tree is complete, so a reference to an object later in the file resolves too.
    for (auto& f : fixups) f();
    return root;
}

std::vector<std::unique_ptr<GameObject>> TemplateReader::ReadScene(
    const std::string& resourcePath) {
    std::vector<std::unique_ptr<GameObject>> out;
    std::string file;
    bool ahead = false;
    auto j = ParseFile(resourcePath, file, ahead, errors_);
    if (!j) return out;
    if (!j->is_object() || !j->contains("objects") || !(*j)["objects"].is_array()) {
        errors_.Add(file, "", "objects", "a scene is {\"objects\": [...]}");
        return out;
    }
    std::vector<std::function<void()>> fixups;
    // Filled as objects are read. Scopes hold a pointer to it, so a fixup of the first object also
    // sees the roots added after it. The raw pointers stay valid because moving a unique_ptr does
    // not move its object.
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
    if (ahead) JsonPrefetch::Discard(std::move(*j));
    return out;
}

// Builds one object and what is below it. Null comes back only from the checks made before any
// component is read, so a waiting fixup never belongs to an object that was thrown away. A fault
// found after those checks is reported and the object is kept.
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
        bool ahead = false;
        auto inc = ParseFile(j["include"].get<std::string>(), incFile, ahead, errors_);
        if (!inc) return nullptr;
        // A new scope without a root: relative paths in the included file start at its own top
        // object, and error pointers start afresh in that file.
        FileScope inner{incFile, nullptr, scope.sceneRoots, scope.fixups, scope.useWorld};
        go = ReadObject(*inc, incFile, "", inner, depth + 1);
        // Fixups from this file are still waiting when its tree goes, so none of them may keep a
        // reference into the json.
        if (ahead) JsonPrefetch::Discard(std::move(*inc));
        if (!go) return nullptr;
    } else {
        go = std::make_unique<GameObject>(j.value("name", "GameObject"));
    }
    // Relative paths start at the file's root; a scene's own objects start at its root list.
    if (!scope.root && (!scope.sceneRoots || depth > 0)) scope.root = go.get();

    // From here on the object's own keys are laid over an included one: name, tag and pose
    // replace, components and children are added. An include with only pos beside it keeps the
    // included rot and scale. A new key must join this list or it is reported as unknown.
    static constexpr std::string_view kKeys[] = {"name", "active",    "tag",      "pos",
                                                 "rot",  "scale",     "children", "include",
                                                 "note", "components"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string_view key = it.key();
        bool known = false;
        for (const auto k : kKeys)
            if (key == k) {
                known = true;
                break;
            }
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
    // False when the key is missing, which is no error, and when the value is faulty. A single
    // number sets x and y, and z only for scale: pos 5 gives (5, 5, 0), scale 2 gives (2, 2, 2).
    auto readVec = [&](const char* key, Vector3& v, float def) {
        const auto found = j.find(key);
        if (found == j.end()) return false;
        const auto& val = *found;
        if (val.is_number() && FieldIO::Fits<float>(val)) {
            float f = val.get<float>();
            v = {f, f, std::string_view(key) == "scale" ? f : def};
            return true;
        }
        if (QuickVector(val, v)) return true;
        std::vector<std::string> msgs;
        ReadContext ctx{file, pointer + "/" + key, &msgs, nullptr, nullptr};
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
        // readVec would turn [2, 3] into (2, 3, 0) and flatten the object; here z stays 1.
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
    // What a fixup resolves against: the scope as it is now (its root is set before its first
    // object's components are read). Two pointers, so the function holds it without the heap.
    ScopeView view{scope.root, scope.sceneRoots};
    std::function<GameObject*(const std::string&)> resolve;
    if (scope.useWorld)
        resolve = [view](const std::string& path) { return view.Resolve(path, true); };
    else
        resolve = [view](const std::string& path) { return view.Resolve(path, false); };
    // Follows what Resolve can search for a path with a leading slash: the scene roots, the
    // current world, or nothing, in which case it returns null.
    const auto rootPaths = scope.sceneRoots                     ? ReadContext::RootPaths::Judged
                           : useWorld_ && Runtime::HasCurrent() ? ReadContext::RootPaths::Logged
                                                                : ReadContext::RootPaths::Open;
    // One context for every field of the object: fixups copy it as they need it.
    std::vector<std::string> msgs;
    // msgs ends with this call, so a fixup, which runs later, can report only through errors_. The
    // resolve function likewise holds pointers copied from the scope, since an included file's
    // scope is gone by then.
    ReadContext ctx{file, {}, &msgs, std::move(resolve), scope.fixups, &errors_, rootPaths};
    std::string ptr;
    for (size_t i = 0; i < list.size(); ++i) {
        ptr.assign(pointer).append("/").append(std::to_string(i));
        const auto& cj = list[i];
        const auto typeIt = cj.is_object() ? cj.find("type") : cj.end();
        if (!cj.is_object() || typeIt == cj.end() || !typeIt->is_string()) {
            errors_.Add(file, ptr, "type", "a component needs a \"type\"");
            continue;
        }
        const std::string& typeName = typeIt->get_ref<const std::string&>();
        const ComponentType* type = reg.Find(typeName);
        if (!type) {
            errors_.Add(file, ptr, "type", "unknown component type '" + typeName + "'");
            continue;
        }
        auto comp = type->create();
        // A faulty field does not undo this: the component stays attached and its other fields are
        // still read.
        Component& c = go.AttachComponent(std::move(comp), type->hooks, type->name);
        // nlohmann::json sorts object keys, so fields are read in name order, not in file order,
        // with "enabled" falling among them.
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
            // ctx is shared by the fields, so messages left by an earlier one would otherwise be
            // reported under this key as well.
            msgs.clear();
            ctx.pointer.assign(ptr).append("/").append(key);
            if (!field->read(c, *it, ctx))
                for (auto& m : msgs) errors_.Add(file, ptr, key, m);
        }
    }
}

}  // namespace engine
