/*
 * Runs the data checks one after another and gathers what they find in faults_. Run() points the
 * engine's resources at roots_ and silences the log while the checks work, then puts both back.
 * NeedSprite and NeedTranslation turn a failed lookup into a Fault, while Template and
 * SpriteExists remember their answers until the next run clears them. Template and Expand load a
 * template together, calling each other through LoadExpanded for nested includes.
 */
#include "game/validate/DataValidator.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/SvgCheck.h"
#include "engine/tween/AnimationCurve.h"
#include "game/data/ConfigManager.h"
#include "game/data/ConfigTable.h"
#include "game/data/TableLoader.h"
#include "game/data/Tables.h"
#include "game/validate/JsonLook.h"

namespace tw {

using nlohmann::json;
using namespace look;

DataValidator::DataValidator(std::vector<std::string> roots) : roots_(std::move(roots)) {
    // An empty list, which is also RunDataValidation's default, takes a copy of the roots the
    // engine has at this moment.
    if (roots_.empty()) roots_ = engine::Resources::Roots();
}

void DataValidator::Fault(const std::string& file, const std::string& path, const std::string& key,
                          const std::string& message) {
    engine::DataError e{Relative(file), path, key, message};
    // The printed text is the key for duplicates: a fault reached twice is listed once, and
    // faults_ keeps the order of discovery.
    if (faultLines_.insert(e.ToString()).second) faults_.push_back(std::move(e));
}

std::string DataValidator::Relative(const std::string& file) const {
    for (const auto& root : roots_) {
        // The slash keeps a root "data" from matching "data2/x.json". A file under none of the
        // roots comes back unchanged.
        std::string prefix = root + "/";
        if (file.compare(0, prefix.size(), prefix) == 0) return file.substr(prefix.size());
    }
    return file;
}

json DataValidator::Expand(const json& j, int depth) {
    // As the template reader does: the included root (marked as a file root, where its
    // relative references start), then this object's overrides, components and children.
    if (!j.is_object()) return j;
    json out = json::object();
    // depth counts nested includes, not levels of children, so a file that includes itself stops
    // at 16. From there the include is copied like an ordinary key.
    if (j.contains("include") && j["include"].is_string() && depth < 16) {
        // When the include cannot be loaded, out stays an empty object and still receives this
        // object's own values.
        if (auto inc = LoadExpanded(j["include"].get<std::string>(), depth + 1)) out = *inc;
        out["__fileRoot"] = true;
        for (const char* k : {"name", "active", "tag", "pos", "rot", "scale"})
            if (j.contains(k)) out[k] = j[k];
        // Components are added behind the included ones and do not replace them.
        if (j.contains("components") && j["components"].is_array())
            for (const auto& c : j["components"]) out["components"].push_back(c);
    } else {
        // Children are left out here because the loop below adds them expanded; copying them too
        // would list them twice.
        for (auto e = j.begin(); e != j.end(); ++e)
            if (e.key() != "children") out[e.key()] = e.value();
    }
    if (j.contains("children") && j["children"].is_array())
        for (const auto& c : j["children"]) out["children"].push_back(Expand(c, depth));
    return out;
}

std::optional<json> DataValidator::LoadExpanded(const std::string& resource, int depth) {
    auto file = engine::Resources::ResolveFile(resource, {".json"});
    if (!file) return std::nullopt;
    auto j = ReadJsonFile(*file);
    if (!j || !j->is_object()) return std::nullopt;
    return Expand(*j, depth);
}

// A failed load is stored as an empty optional, so a broken file is read only once per run. The
// returned pointer stays valid while other templates are added, since std::map does not move its
// elements, but ends when Run() clears the map.
const json* DataValidator::Template(const std::string& resource) {
    auto it = templates_.find(resource);
    if (it != templates_.end()) return it->second ? &*it->second : nullptr;
    auto& slot = templates_[resource];
    slot = LoadExpanded(resource, 0);
    return slot ? &*slot : nullptr;
}

bool DataValidator::TemplateExists(const std::string& resource) {
    return Template(resource) != nullptr;
}

bool DataValidator::SpriteExists(const std::string& name) {
    auto it = spriteCache_.find(name);
    if (it != spriteCache_.end()) return it->second;
    // An empty name counts as missing without a lookup, and either file type is enough.
    bool ok = !name.empty() &&
              engine::Resources::ResolveFile("Sprite/" + name, {".svg", ".png"}).has_value();
    spriteCache_[name] = ok;
    return ok;
}

void DataValidator::NeedSprite(const std::string& name, const std::string& file,
                               const std::string& path, const std::string& key) {
    if (!SpriteExists(name)) Fault(file, path, key, "no sprite Sprite/" + name);
}

void DataValidator::NeedTranslation(const std::string& key, const std::string& file,
                                    const std::string& path, const std::string& column) {
    // Without a set of keys the test is skipped; otherwise every key asked for would be reported.
    if (!lang_) return;
    if (!lang_->count(key))
        Fault(file, path, column, "translation key '" + key + "' is not in Config/lang");
}

std::vector<engine::DataError> DataValidator::Run() {
    faults_.clear();
    faultLines_.clear();
    templates_.clear();
    spriteCache_.clear();
    usedPieces_.clear();
    pieceCentre_.reset();
    // The roots and the log sink belong to the whole engine, so the old values are kept for
    // restoring after the last check.
    auto oldRoots = engine::Resources::Roots();
    engine::Resources::SetRoots(roots_);
    auto oldSink = engine::Log::SetSink([](std::string_view) {});
    CheckLang();
    CheckAudio();
    CheckGameConfig();
    CheckSkills();
    CheckFruits();
    CheckWeapons();
    CheckCatalog();
    CheckJuices();
    CheckLevels();
    CheckChallenges();
    if (coinInPieces_ && !fruitIds_.count(18))
        Fault("Config/fruit_list.json", "/id", "id",
              "pieces hold coin fruits: fruit 18 needs a row");
    CheckAchievements();
    CheckSignIn();
    CheckLottery(Tables::DailyLottery());
    CheckLottery(Tables::JuiceLottery());
    CheckNames();
    CheckEffects();
    CheckUIItems();
    CheckAllTemplateFiles();
    CheckSceneObjects();
    engine::Log::SetSink(oldSink);
    engine::Resources::SetRoots(oldRoots);
    return faults_;
}

int RunDataValidation(std::ostream& out, const std::vector<std::string>& roots) {
    DataValidator v(roots);
    auto faults = v.Run();
    for (const auto& f : faults) out << f.ToString() << "\n";
    if (faults.empty()) out << "data OK\n";
    return faults.empty() ? 0 : 1;
}

}  // namespace tw
