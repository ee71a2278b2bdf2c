#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"

// Reading template and scene JSON for the validator's rules. Values that the template reader
// has judged already: one of the wrong kind reads as the default here, so that a broken file
// gives its faults rather than stopping the checks.
namespace tw::look {

// The field of the fruit component that holds its FRUIT_TYPE ("type" names the component).
inline const char* const kFruitTypeField = "fruitType";

std::vector<std::string> Split(const std::string& s, char sep);
std::optional<nlohmann::json> ReadJsonFile(const std::string& file);
std::string Text(const nlohmann::json& o, const char* key, const std::string& def);
bool Flag(const nlohmann::json& o, const char* key, bool def);
float Number(const nlohmann::json& o, const char* key, float def);
// A whole number that fits, or def.
int Whole(const nlohmann::json& o, const char* key, int def);
const nlohmann::json* Comp(const nlohmann::json& o, const std::string& type);
std::vector<const nlohmann::json*> Comps(const nlohmann::json& o, const std::string& type);
const nlohmann::json* Child(const nlohmann::json& o, const std::string& path);
engine::Vector3 Vec(const nlohmann::json& o, const char* key, engine::Vector3 def);
// The clip names of a skeletal animation component.
std::set<std::string> ClipNames(const nlohmann::json& skeleton);
bool HasSkeletonClip(const nlohmann::json& o, const std::string& clip);

// Depth-first visit of an object and its children: (object, JSON pointer).
template <typename F>
void Walk(const nlohmann::json& o, const std::string& pointer, F&& f) {
    if (!o.is_object()) return;
    f(o, pointer);
    if (o.contains("children") && o["children"].is_array())
        for (size_t i = 0; i < o["children"].size(); ++i)
            Walk(o["children"][i], pointer + "/children/" + std::to_string(i), f);
}

}  // namespace tw::look
