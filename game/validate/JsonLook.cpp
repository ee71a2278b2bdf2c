/*
 * Looks values up in parsed JSON and answers a missing or wrongly typed one with a default, a null
 * pointer or an empty result. Text, Flag, Number and Whole read single values, Comp, Comps and
 * Child find nodes, and HasSkeletonClip joins Comps and ClipNames over a whole tree. The node
 * pointers lead into the caller's document, which must stay alive and unchanged while they are
 * used.
 */
#include "game/validate/JsonLook.h"

#include <fstream>
#include <sstream>

#include "engine/assets/Resources.h"
#include "game/data/ConfigTable.h"

namespace tw::look {

using nlohmann::json;

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    std::istringstream in(s);
    while (std::getline(in, cur, sep)) {
        auto b = cur.find_first_not_of(" \t");
        auto e = cur.find_last_not_of(" \t");
        // A part of blanks only has no first character to cut from, so it becomes an empty string
        // and keeps its place.
        out.push_back(b == std::string::npos ? "" : cur.substr(b, e - b + 1));
    }
    // getline gives no last part after a closing separator, so it is added here: "a, b," yields
    // "a", "b" and "". An empty input yields no parts.
    if (!s.empty() && s.back() == sep) out.push_back("");
    return out;
}

// A file that cannot be read and one that does not parse give the same empty result, so callers
// cannot tell them apart.
std::optional<json> ReadJsonFile(const std::string& file) {
    auto bytes = engine::Resources::ReadFile(file);
    if (!bytes) return std::nullopt;
    try {
        return json::parse(*bytes);
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

std::string Text(const json& o, const char* key, const std::string& def) {
    if (!o.is_object()) return def;
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : def;
}
bool Flag(const json& o, const char* key, bool def) {
    if (!o.is_object()) return def;
    auto it = o.find(key);
    return it != o.end() && it->is_boolean() ? it->get<bool>() : def;
}
float Number(const json& o, const char* key, float def) {
    if (!o.is_object()) return def;
    auto it = o.find(key);
    return it != o.end() && it->is_number() ? it->get<float>() : def;
}
int Whole(const json& o, const char* key, int def) {
    if (!o.is_object()) return def;
    auto it = o.find(key);
    int out = def;
    // A failed conversion returns def itself, whatever ToInt may have left in out.
    return it != o.end() && ConfigTable::ToInt(*it, out) ? out : def;
}

const json* Comp(const json& o, const std::string& type) {
    if (!o.is_object() || !o.contains("components") || !o["components"].is_array()) return nullptr;
    for (const auto& c : o["components"])
        if (c.is_object() && Text(c, "type", "") == type) return &c;
    return nullptr;
}

std::vector<const json*> Comps(const json& o, const std::string& type) {
    std::vector<const json*> out;
    if (!o.is_object() || !o.contains("components") || !o["components"].is_array()) return out;
    for (const auto& c : o["components"])
        if (c.is_object() && Text(c, "type", "") == type) out.push_back(&c);
    return out;
}

// An empty path gives o itself. For "A/B" the first child named A is entered and B is sought only
// there, with no return to a second A. A child without a name matches "GameObject".
const json* Child(const json& o, const std::string& path) {
    const json* cur = &o;
    for (const auto& part : Split(path, '/')) {
        if (!cur->contains("children") || !(*cur)["children"].is_array()) return nullptr;
        const json* found = nullptr;
        for (const auto& c : (*cur)["children"])
            if (c.is_object() && Text(c, "name", "GameObject") == part) {
                found = &c;
                break;
            }
        if (!found) return nullptr;
        cur = found;
    }
    return cur;
}

// A single 2 gives (2, 2, 2), and [1, 5] gives 1, 5 and the default z. An array of fewer than two
// items gives the whole default.
engine::Vector3 Vec(const json& o, const char* key, engine::Vector3 def) {
    if (!o.contains(key)) return def;
    const auto& v = o[key];
    if (v.is_number()) {
        float f = v.get<float>();
        return {f, f, f};
    }
    if (!v.is_array() || v.size() < 2) return def;
    engine::Vector3 out = def;
    out.x = v[0].is_number() ? v[0].get<float>() : def.x;
    out.y = v[1].is_number() ? v[1].get<float>() : def.y;
    if (v.size() > 2 && v[2].is_number()) out.z = v[2].get<float>();
    return out;
}

// Accepts an object keyed by clip name, or an array whose items are plain names or objects with a
// "name"; other items are passed over.
std::set<std::string> ClipNames(const json& skeleton) {
    std::set<std::string> out;
    if (!skeleton.contains("animations")) return out;
    const auto& clips = skeleton["animations"];
    if (clips.is_object())  // clips by name
        for (auto it = clips.begin(); it != clips.end(); ++it) out.insert(it.key());
    if (!clips.is_array()) return out;
    for (const auto& a : clips) {
        if (a.is_string()) out.insert(a.get<std::string>());
        if (a.is_object() && a.contains("name") && a["name"].is_string())
            out.insert(a["name"].get<std::string>());
    }
    return out;
}

bool HasSkeletonClip(const json& o, const std::string& clip) {
    bool found = false;
    // The callback only sets a flag and does not stop the walk, so one matching component anywhere
    // in the tree is enough.
    Walk(o, "", [&](const json& n, const std::string&) {
        for (const auto* s : Comps(n, "SkeletonAnimation"))
            if (ClipNames(*s).count(clip)) found = true;
    });
    return found;
}

}  // namespace tw::look
