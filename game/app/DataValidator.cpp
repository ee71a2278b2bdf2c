/*
 * Checks the game's tables, templates, sprites, sounds and scenes against the rules the game code
 * relies on, and gathers the breaches as faults with file, place and key. Run points the resource
 * system at the chosen roots and calls the checks in a fixed order, because early ones collect
 * what later ones consult: language keys, sound ids, the boss split minimum, skill ids and fruit
 * ids. Templates are expanded once and cached, so several rules can look at the same one.
 * RunDataValidation prints the result and turns it into an exit code.
 */
#include "game/app/DataValidator.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>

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

namespace tw {

using nlohmann::json;

namespace {

// The field of the fruit component that holds its FRUIT_TYPE ("type" names the component).
const char* const kFruitTypeField = "fruitType";

// Board geometry the pieces must respect: knives fly up x = 0 from the launcher to the top.
constexpr float kBoardHalfWidth = 5.4f;
constexpr float kKnifeStartY = -5.0f;
constexpr float kBoardTopY = 9.6f;
constexpr float kFrame = 1.0f / 60.0f;
// 7200 frames, two minutes at 60 a second: the limit of the piece simulation when some fruit keeps
// missing the knife's column.
constexpr int kSimulatedFrames = 120 * 60;
// Where the scene puts the pieces when no scene says otherwise.
const engine::Vector3 kDefaultPieceCentre{0, 2.5f, 0};

const std::vector<std::string> kLanguages = {"en", "cn", "jp", "pt-br"};

// Two blocks of ids have a behaviour, 1 to 13 and 101 to 107. CheckWeapons treats those above 100
// as the legend skills.
bool IsSkillId(int id) {
    return (id >= 1 && id <= 13) || (id >= 101 && id <= 107);
}

// Cuts at sep and trims blanks and tabs from both ends of a part. Empty parts are kept, so callers
// can report them: "a,,b" gives "a", "" and "b". An empty string gives no part at all, which
// callers read as "nothing listed".
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    std::istringstream in(s);
    while (std::getline(in, cur, sep)) {
        auto b = cur.find_first_not_of(" \t");
        auto e = cur.find_last_not_of(" \t");
        out.push_back(b == std::string::npos ? "" : cur.substr(b, e - b + 1));
    }
    // getline reports no part after a final separator, so it is added here: "a, b," gives "a", "b"
    // and "".
    if (!s.empty() && s.back() == sep) out.push_back("");
    return out;
}

// A file that cannot be opened and one that is not valid JSON both give an empty optional, so a
// caller that must tell them apart has to resolve the file first.
std::optional<json> ReadJsonFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return json::parse(ss.str());
    } catch (const json::parse_error&) {
        return std::nullopt;
    }
}

// Values of data that the template reader has judged already: one of the wrong kind reads as
// the default here, so that a broken file gives its faults rather than stopping the checks.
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
// A whole number that fits, or def.
int Whole(const json& o, const char* key, int def) {
    if (!o.is_object()) return def;
    auto it = o.find(key);
    int out = def;
    return it != o.end() && ConfigTable::ToInt(*it, out) ? out : def;
}

// The first component of the type, or null. The pointer leads into o, so it is good only while o
// lives and stays unchanged.
const json* Comp(const json& o, const std::string& type) {
    if (!o.is_object() || !o.contains("components") || !o["components"].is_array()) return nullptr;
    for (const auto& c : o["components"])
        if (c.is_object() && Text(c, "type", "") == type) return &c;
    return nullptr;
}

// Like Comp, but with each match in file order, for types an object may carry more than once, such
// as colliders.
std::vector<const json*> Comps(const json& o, const std::string& type) {
    std::vector<const json*> out;
    if (!o.is_object() || !o.contains("components") || !o["components"].is_array()) return out;
    for (const auto& c : o["components"])
        if (c.is_object() && Text(c, "type", "") == type) out.push_back(&c);
    return out;
}

// Follows child names from o, as "Image/Text" does: first a child "Image", then its child "Text".
// Among children of the same name the first one wins, and a child without a name counts as
// "GameObject". An empty path gives o itself; a step that finds nothing gives null.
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

// Depth-first visit of an object and its children: (object, JSON pointer).
template <typename F>
void Walk(const json& o, const std::string& pointer, F&& f) {
    // The pointer grows on the way down: the first child of the third child is visited with
    // "/children/2/children/0" appended to the starting pointer. An entry that is no object is
    // passed over together with what it holds.
    if (!o.is_object()) return;
    f(o, pointer);
    if (o.contains("children") && o["children"].is_array())
        for (size_t i = 0; i < o["children"].size(); ++i)
            Walk(o["children"][i], pointer + "/children/" + std::to_string(i), f);
}

// Reads a vector leniently. A single number fills x, y and z; an array needs at least two entries,
// and parts that are absent or no numbers come from def. With def (0, -5, 0), the value [1, 2]
// gives (1, 2, 0) and [1] gives def unchanged.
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

// The clip names of a skeletal animation component.
std::set<std::string> ClipNames(const json& skeleton) {
    std::set<std::string> out;
    if (!skeleton.contains("animations")) return out;
    const auto& clips = skeleton["animations"];
    // Three layouts are accepted: an object keyed by clip name, an array of names, and an array of
    // objects with a "name". Anything else yields an empty set, so a rule that asks for a clip
    // then reports it as missing.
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

// Searches the whole tree under o, since the skeleton may sit on a child rather than on the root
// of the template.
bool HasSkeletonClip(const json& o, const std::string& clip) {
    bool found = false;
    Walk(o, "", [&](const json& n, const std::string&) {
        for (const auto* s : Comps(n, "SkeletonAnimation"))
            if (ClipNames(*s).count(clip)) found = true;
    });
    return found;
}

// Sprite names held by fields other than "sprite" (scene fields of the game's components).
const std::set<std::string> kSpriteFields = {
    "sprite",          "levelSpriteBonus", "levelSpriteTip", "juicerSprite", "juicerOriginalSprite",
    "spriteNormal",    "spriteFull",       "dotGray",        "dotNroaml",    "dotFull",
    "btnSpriteNormal", "btnSpriteGray",    "spriteMine",     "bgSpriteMine", "bgSpriteNormal",
    "weaponBgNormal",  "weaponBgNull",     "noSprites",      "spriteNo"};

// A sprite file the renderer can size: an SVG root with a size (width and height, or a
// view box), or a PNG signature.
bool SpriteReadable(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // The first 4096 bytes are enough for both tests. The buffer is cut to what was really read,
    // so a short or unopened file leaves no padding that could be searched.
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    if (head.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return true;
    auto start = head.find("<svg");
    if (start == std::string::npos) return false;
    // The tag is cut off at its first ">", so that the width or height of a shape further down
    // cannot pass for the size of the picture.
    auto end = head.find('>', start);
    std::string root =
        head.substr(start, end == std::string::npos ? std::string::npos : end - start);
    auto number = [&](const std::string& attr) {
        // The leading blank keeps "stroke-width" from matching "width". The value starts
        // attr.size() + 3 characters on, past the blank, the equals sign and the quote: 8 for "
        // width=\"". atof stops at a unit, so "64px" reads as 64, and text without a number reads
        // as 0.
        auto at = root.find(" " + attr + "=\"");
        return at == std::string::npos ? 0.0 : std::atof(root.c_str() + at + attr.size() + 3);
    };
    return (number("width") > 0 && number("height") > 0) ||
           root.find(" viewBox=\"") != std::string::npos;
}

// A sound file the mixer can open: a RIFF/WAVE header with data, or an Ogg page.
bool SoundReadable(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char head[12] = {};
    in.read(head, sizeof head);
    if (in.gcount() < 4) return false;
    if (std::string(head, 4) == "OggS") return true;
    // The WAVE test needs the full 12 bytes: "RIFF" at 0 to 3 and "WAVE" at 8 to 11. The four
    // bytes between them are not compared.
    return in.gcount() == 12 && std::string(head, 4) == "RIFF" &&
           std::string(head + 8, 4) == "WAVE";
}

}  // namespace

// The rows the game's loader kept, by column name as in the file, so that the rules read like
// the table; each row remembers its place in the file for the faults' JSON pointers.
struct DataValidator::Table {
    std::string file;
    // Column name to an array with one entry per kept row; the arrays have equal length, so one
    // index i addresses a row across them.
    json cols = json::object();
    // For kept row i, its row number in the file. The two drift apart as soon as the loader leaves
    // a row out.
    std::vector<size_t> fileRows;
    size_t rows = 0;

    // A column or row that does not exist gives one shared null value instead of failing. Int and
    // Num turn that into 0 and Str into "", so rules can ask for any cell without testing first.
    const json& At(const std::string& col, size_t i) const {
        static const json none;
        return cols.contains(col) && i < cols[col].size() ? cols[col][i] : none;
    }
    int Int(const std::string& col, size_t i) const {
        const json& v = At(col, i);
        return v.is_number_integer() ? v.get<int>() : 0;
    }
    double Num(const std::string& col, size_t i) const {
        const json& v = At(col, i);
        return v.is_number() ? v.get<double>() : 0;
    }
    std::string Str(const std::string& col, size_t i) const {
        const json& v = At(col, i);
        return v.is_string() ? v.get<std::string>() : "";
    }
    // Points at the row as the file numbers it: if kept row 5 was row 7 of the file, the volume
    // column gives "/volume/7".
    std::string Path(const std::string& col, size_t i) const {
        return "/" + col + "/" + std::to_string(i < fileRows.size() ? fileRows[i] : i);
    }
    // Row index of each key value (the loader has already left out repeated keys).
    std::map<int, size_t> Index(const std::string& col) const {
        std::map<int, size_t> out;
        // emplace leaves an existing entry alone, so the first row of a value is the one that
        // counts.
        for (size_t i = 0; i < rows; ++i) out.emplace(Int(col, i), i);
        return out;
    }
};

// Reads a table with the game's own loader, passes the loader's errors on as faults and lays the
// typed rows out as columns again. An empty optional tells the calling check to stop. A table that
// is empty without any error still comes back, with 0 rows, so that rules about required ids can
// report what is absent.
template <typename Row>
std::optional<DataValidator::Table> DataValidator::LoadTable(const TableSchema<Row>& schema) {
    engine::DataErrors errors;
    auto loaded = TableLoader::Load(schema, errors);
    for (const auto& e : errors.All()) Fault(e.file, e.path, e.key, e.message);
    // A table that gave nothing at all has said why; rules about its rows would only repeat it.
    if (loaded.empty() && !errors.Empty()) return std::nullopt;
    Table t;
    t.file = "Config/" + schema.table + ".json";
    // Columns are created before the rows are visited, so they exist as empty arrays even when no
    // row was kept.
    for (const auto& column : schema.columns) t.cols[column.name] = json::array();
    for (const auto& r : loaded) {
        t.fileRows.push_back(r.row);
        for (const auto& column : schema.columns)
            std::visit(
                [&](auto field) {
                    // The schema stores member pointers of different types in a variant, and visit
                    // runs this once per column with the right one. A colour is stored as null,
                    // which keeps its column as long as the others; no rule can read a colour
                    // through this table.
                    const auto& v = r.value.*field;
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, engine::Color>)
                        t.cols[column.name].push_back(nullptr);
                    else
                        t.cols[column.name].push_back(v);
                },
                column.field);
    }
    t.rows = loaded.size();
    return t;
}

DataValidator::DataValidator(std::vector<std::string> roots) : roots_(std::move(roots)) {
    // Without a list, the roots in force at construction are copied. Run installs that copy for
    // its own duration, so later changes to the global roots do not move the validator.
    if (roots_.empty()) roots_ = engine::Resources::Roots();
}

void DataValidator::Fault(const std::string& file, const std::string& path, const std::string& key,
                          const std::string& message) {
    // The formatted text is the key for dropping repeats. Shared data is checked once per user,
    // for example a knife template named by two weapons, and would otherwise report the same fault
    // twice. A fault that differs only in its row is still kept.
    engine::DataError e{Relative(file), path, key, message};
    if (faultLines_.insert(e.ToString()).second) faults_.push_back(std::move(e));
}

std::string DataValidator::Relative(const std::string& file) const {
    for (const auto& root : roots_) {
        // The slash belongs to the prefix: with the root "data", "data/Config/lang.json" becomes
        // "Config/lang.json", while "data2/Config/lang.json" is left as it is. A path under none
        // of the roots is returned unchanged.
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
    // The depth counts nested includes, not nested children, and stops a file that includes
    // itself: after 16 levels the include is no longer followed and the object is copied like an
    // ordinary one. An include that cannot be loaded leaves an empty base, to which the overrides
    // below still apply.
    if (j.contains("include") && j["include"].is_string() && depth < 16) {
        if (auto inc = LoadExpanded(j["include"].get<std::string>(), depth + 1)) out = *inc;
        out["__fileRoot"] = true;
        for (const char* k : {"name", "active", "tag", "pos", "rot", "scale"})
            if (j.contains(k)) out[k] = j[k];
        // Added after the included file's components, so Comp, which takes the first match, finds
        // the included one when both have the same type.
        if (j.contains("components") && j["components"].is_array())
            for (const auto& c : j["components"]) out["components"].push_back(c);
    } else {
        // Children are left out here because they are expanded and added below; copying them as
        // well would list them twice.
        for (auto e = j.begin(); e != j.end(); ++e)
            if (e.key() != "children") out[e.key()] = e.value();
    }
    // Children of the including object follow those of the included file. The order matters to
    // rules that use a child's index.
    if (j.contains("children") && j["children"].is_array())
        for (const auto& c : j["children"]) out["children"].push_back(Expand(c, depth));
    return out;
}

// Gives an empty optional for an unresolved name, broken JSON or a root that is no object. Callers
// report all three as a missing template; the reader in CheckAllTemplateFiles goes into the
// details.
std::optional<json> DataValidator::LoadExpanded(const std::string& resource, int depth) {
    auto file = engine::Resources::ResolveFile(resource, {".json"});
    if (!file) return std::nullopt;
    auto j = ReadJsonFile(*file);
    if (!j || !j->is_object()) return std::nullopt;
    return Expand(*j, depth);
}

const json* DataValidator::Template(const std::string& resource) {
    auto it = templates_.find(resource);
    if (it != templates_.end()) return it->second ? &*it->second : nullptr;
    // The slot is made before loading, so a failed load leaves an empty optional behind. The next
    // question about the same name is answered from the cache without touching the disk again.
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
    // An empty name is refused before the lookup, which would otherwise be asked for the bare
    // folder "Sprite/". Misses are cached like hits.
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
    // lang_ stays unset when the language table gave nothing but errors. Staying silent then
    // avoids one fault per key in the data, all with the same cause. CheckLang has to run before
    // any caller of this.
    if (!lang_) return;
    if (!lang_->count(key))
        Fault(file, path, column, "translation key '" + key + "' is not in Config/lang");
}

// ---------------------------------------------------------------------------------------
// Tables

void DataValidator::CheckAudio() {
    auto t = LoadTable(Tables::AudioList());
    if (!t) return;
    auto index = t->Index("id");
    for (size_t i = 0; i < t->rows; ++i) {
        // The id is recorded before its sound is looked at, so a row with a broken file gives one
        // fault here and not another for each fruit or weapon that names the id.
        audioIds_.insert(t->Int("id", i));
        std::string file = t->Str("file", i);
        auto sound = engine::Resources::ResolveFile("Audio/" + file, {".wav", ".ogg"});
        if (!sound)
            Fault(t->file, t->Path("file", i), "file", "no sound Audio/" + file);
        else if (!SoundReadable(*sound))
            Fault(Relative(*sound), "", "", "not a RIFF/WAVE or Ogg sound");
        double v = t->Num("volume", i);
        if (v < 0 || v > 1) Fault(t->file, t->Path("volume", i), "volume", "volume is 0 to 1");
    }
    // Sound ids the table must contain. An absent one has no row, so its fault points at the whole
    // id column.
    for (int id : {4,  6,  13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                   24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35})
        if (!index.count(id))
            Fault(t->file, "/id", "id", "sound id " + std::to_string(id) + " is missing");
}

void DataValidator::CheckLang() {
    const std::string file = "Config/lang.json";
    engine::DataErrors errors;
    const auto items = ConfigManager::LoadLang(&errors);
    for (const auto& e : errors.All()) Fault(e.file, e.path, e.key, e.message);
    if (items.empty() && !errors.Empty()) return;
    // From here on NeedTranslation is active. An empty table without errors also gets this far,
    // and then each key asked for is reported.
    lang_.emplace();
    for (const auto& item : items) {
        lang_->insert(item.key);
        // An entry that is there but empty counts as missing, so a blank label is caught in each
        // of the four languages.
        for (const auto& l : kLanguages) {
            auto it = item.translations.find(l);
            if (it == item.translations.end() || it->second.empty())
                Fault(file, "/" + item.key, l, "no \"" + l + "\" text");
        }
    }
    for (const char* k :
         {"tip_1", "tip_2", "main_4", "main_6", "fail_1", "complete_2", "clg_main3"})
        if (!lang_->count(k)) Fault(file, "", k, "key the game looks up is missing");
}

void DataValidator::CheckSkills() {
    auto t = LoadTable(Tables::SkillList());
    if (!t) return;
    // Skill id to the exact knife count its param1 must hold: skill 9 needs 4, skill 8 needs 2.
    // Skills outside this map are not tied to a count.
    const std::map<int, int> counts = {{2, 3},  {7, 3},  {8, 2},  {9, 4},
                                       {10, 3}, {11, 2}, {12, 4}, {13, 2}};
    for (size_t i = 0; i < t->rows; ++i) {
        int id = t->Int("id", i);
        // CheckWeapons compares against these ids, so this check has to come first.
        skillIds_.insert(id);
        if (!IsSkillId(id))
            Fault(t->file, t->Path("id", i), "id",
                  "skill " + std::to_string(id) + " has no behaviour");
        int energy = t->Int("energy", i);
        // Skills 104 to 106 need energy 0 and the other known skills 1 to 8. Skill 107 is not in
        // this group: it does charge, although CheckKnife holds it to the same launch position as
        // the guns.
        bool gun = id >= 104 && id <= 106;
        if (gun && energy != 0)
            Fault(t->file, t->Path("energy", i), "energy",
                  "gun skills never charge: energy must be 0");
        if (!gun && IsSkillId(id) && energy <= 0)
            Fault(t->file, t->Path("energy", i), "energy", "energy must be above 0");
        if (energy > 8)
            Fault(t->file, t->Path("energy", i), "energy",
                  "more than 8 blocks do not fit the skill bar");
        double p = t->Num("param1", i);
        if (auto c = counts.find(id); c != counts.end() && static_cast<int>(p) != c->second)
            Fault(t->file, t->Path("param1", i), "param1",
                  "knife count must be " + std::to_string(c->second));
        // The limits differ: skill 1 takes any amount above 0, such as 0.5, while skills 3 and 4
        // need at least 1.
        if ((id == 1 && p <= 0) || ((id == 3 || id == 4) && p < 1))
            Fault(t->file, t->Path("param1", i), "param1", "param1 must be positive");
        NeedTranslation(t->Str("desc", i), t->file, t->Path("desc", i), "desc");
    }
}

void DataValidator::CheckFruits() {
    auto t = LoadTable(Tables::FruitList());
    if (!t) return;
    auto index = t->Index("id");
    for (int id = 0; id <= 16; ++id)
        if (!index.count(id))
            Fault(t->file, "/id", "id",
                  "fruit " + std::to_string(id) + " is missing (the game reads 0 to 16)");
    std::map<std::string, int> byName;
    // Built in a pass of its own because a boss may name a split fruit that stands further down
    // the table.
    for (size_t i = 0; i < t->rows; ++i) byName[t->Str("name", i)] = t->Int("id", i);
    for (size_t i = 0; i < t->rows; ++i) {
        int id = t->Int("id", i);
        std::string name = t->Str("name", i);
        // Recorded before the range test, so pieces and achievements that name this id do not add
        // faults of their own.
        fruitIds_.insert(id);
        if (id < 0 || id > 18) {
            Fault(t->file, t->Path("id", i), "id",
                  "fruit id " + std::to_string(id) + " is no FRUIT_TYPE");
            // The remaining rules depend on which kind of fruit the id stands for, so they would
            // say nothing useful about an id outside 0 to 18.
            continue;
        }
        bool boss = t->Int("isboss", i) == 1;
        // Tests both directions: ids 11 to 13 must carry the boss flag, and any other id must not.
        if (boss != (id >= 11 && id <= 13))
            Fault(t->file, t->Path("isboss", i), "isboss", "only the types 11 to 13 are bosses");
        if (boss) {
            std::string split = t->Str("bosscreate", i);
            if (!byName.count(split))
                Fault(t->file, t->Path("bosscreate", i), "bosscreate",
                      "'" + split + "' is no fruit of the table");
            // The split fruit's template is held to the id its name has in the table. For an
            // unknown name -1 is passed, which switches the type comparison off, as the name
            // itself has been reported already.
            CheckFruitTemplate(split, byName.count(split) ? byName[split] : -1, false, t->file,
                               t->Path("bosscreate", i), "bosscreate");
        }
        if (t->Num("scale", i) <= 0)
            Fault(t->file, t->Path("scale", i), "scale", "scale must be above 0");
        // Ids 17 and 18 need just their template. Their effect, juice and sound columns are not
        // judged, and neither is a cut animation.
        if (id > 16) {
            CheckFruitTemplate(name, id, false, t->file, t->Path("name", i), "name");
            continue;
        }
        // Types up to 16 play their splash, sound and juice.
        std::string effect = t->Str("effect", i);
        if (const json* e = Template("Effect/" + effect)) {
            if (!Comp(*e, "ParticleSystem"))
                Fault("Effect/" + effect + ".json", "", "components",
                      "a cut splash needs a ParticleSystem (only those return to the pool)");
        } else {
            Fault(t->file, t->Path("effect", i), "effect", "no template Effect/" + effect);
        }
        std::string juice = t->Str("juice", i);
        // The table writes the word "null" for "no juice". Fruits 0 to 10 must name a real splash;
        // 11 to 16 may go without, which is why start-up tests for the same word before it warms a
        // splash.
        if (juice == "null") {
            if (id <= 10)
                Fault(t->file, t->Path("juice", i), "juice", "fruits 0 to 10 need a juice splash");
        } else if (!TemplateExists("Effect/" + juice)) {
            Fault(t->file, t->Path("juice", i), "juice", "no template Effect/" + juice);
        }
        int audio = t->Int("audio", i);
        if (!audioIds_.count(audio))
            Fault(t->file, t->Path("audio", i), "audio",
                  "sound id " + std::to_string(audio) + " is not in audio_list");
        CheckFruitTemplate(name, id, false, t->file, t->Path("name", i), "name");
        // Fruits 0 to 10 have a second template for the bonus level, named with the prefix
        // "fruit_" and checked by the bonus rules on top of the ordinary one.
        if (id <= 10)
            CheckFruitTemplate("fruit_" + name, id, true, t->file, t->Path("name", i), "name");
        // Bosses split instead of falling into halves. Start-up makes the same distinction when it
        // fills the animation pool.
        if (!boss) CheckCutAnimation(name, t->file, t->Path("name", i), "name");
    }
}

// Checks one fruit template; file, path and key name the table cell that asked for it and are used
// just for a missing template. Other faults go to the template file itself. The rules run on after
// a fault, so one pass shows everything wrong with the file. A negative type means "any type".
void DataValidator::CheckFruitTemplate(const std::string& name, int type, bool bonus,
                                       const std::string& file, const std::string& path,
                                       const std::string& key) {
    const std::string res = "Prefab/fruits/" + name;
    const json* tpl = Template(res);
    if (!tpl) {
        Fault(file, path, key, "no template " + res);
        return;
    }
    const std::string tfile = res + ".json";
    const json* fruit = Comp(*tpl, "Fruit");
    if (!fruit) {
        Fault(tfile, "", "components", "no Fruit component");
    } else if (type >= 0 && Whole(*fruit, kFruitTypeField, -1) != type) {
        Fault(tfile, "/components", kFruitTypeField,
              "the Fruit's type must be " + std::to_string(type));
    }
    auto circles = Comps(*tpl, "CircleCollider2D");
    if (circles.empty()) Fault(tfile, "", "components", "a fruit needs circle trigger colliders");
    // An absent isTrigger counts as true, but an absent layer counts as "default" and is a fault.
    // Each circle has to pass, not just one of them.
    for (const auto* c : circles)
        if (!Flag(*c, "isTrigger", true) || Text(*c, "layer", "default") != "fruit")
            Fault(tfile, "/components", "layer",
                  "fruit colliders are triggers on the layer \"fruit\"");
    const json* sr = Comp(*tpl, "SpriteRenderer");
    if (!sr || !sr->contains("sprite"))
        Fault(tfile, "", "components", "a fruit needs a sprite renderer");
    // The two kinds differ: a bonus fruit must come without a rigid body, since the throw adds
    // one, while an ordinary fruit needs its "dot" as a direct child with a picture.
    if (bonus) {
        if (Comp(*tpl, "Rigidbody2D"))
            Fault(tfile, "", "components",
                  "a bonus fruit must not carry a rigid body (one is added per throw)");
    } else {
        const json* dot = Child(*tpl, "dot");
        if (!dot || !Comp(*dot, "SpriteRenderer"))
            Fault(tfile, "", "children", "a fruit needs a child \"dot\" with a sprite renderer");
    }
}

void DataValidator::CheckCutAnimation(const std::string& name, const std::string& file,
                                      const std::string& path, const std::string& key) {
    const std::string res = "Animation/" + name;
    const json* tpl = Template(res);
    if (!tpl) {
        Fault(file, path, key, "no template " + res);
        return;
    }
    const std::string tfile = res + ".json";
    const json* cut = Comp(*tpl, "CutAnimation");
    if (!cut) {
        Fault(tfile, "", "components", "no CutAnimation component");
        return;
    }
    // "left" and "left_animation" hold child paths from the template's root, and "right" works the
    // same way. The first must lead to the half, the second to an object whose skeleton has a clip
    // "animation".
    for (const char* half : {"left", "right"}) {
        std::string field = std::string(half) + "_animation";
        const json* h = cut->contains(half) && (*cut)[half].is_string()
                            ? Child(*tpl, (*cut)[half].get<std::string>())
                            : nullptr;
        if (!h) Fault(tfile, "/components", half, std::string("the ") + half + " half is not set");
        const json* a = cut->contains(field) && (*cut)[field].is_string()
                            ? Child(*tpl, (*cut)[field].get<std::string>())
                            : nullptr;
        // A field that is unset, a path that leads nowhere and an object without a skeleton all
        // arrive here as null and share one fault.
        const json* sk = a ? Comp(*a, "SkeletonAnimation") : nullptr;
        if (!sk || !ClipNames(*sk).count("animation"))
            Fault(tfile, "/components", field, "needs a skeletal animation with \"animation\"");
    }
}

void DataValidator::CheckKnife(const std::string& image, int skill, const std::string& file,
                               const std::string& path, const std::string& key) {
    const std::string res = "Prefab/knifies/" + image;
    const json* tpl = Template(res);
    if (!tpl) {
        Fault(file, path, key, "no template " + res);
        return;
    }
    // From here on faults name the template and not the weapon row, so a knife shared by several
    // weapons is reported once.
    const std::string tfile = res + ".json";
    const json* knife = Comp(*tpl, "Knife");
    if (!knife) {
        Fault(tfile, "", "components", "no Knife component");
        return;
    }
    if (!knife->contains("startPos"))
        Fault(tfile, "/components", "startPos", "the launch position is not set");
    // Guns kick back to their skill's start point and return to the launch position between
    // shots: the two must be the same place.
    auto start = Vec(*knife, "startPos", {0, -5, 0});
    // An allowance of 0.001 absorbs rounding: y = -6 gives |-6 + 6| = 0 and passes, y = -5 gives 1
    // and fails. A gun without startPos reads as y = -5 and is therefore reported here too. z is
    // not compared.
    if (skill >= 104 && skill <= 107 &&
        (std::fabs(start.x) > 1e-3f || std::fabs(start.y + 6) > 1e-3f))
        Fault(tfile, "/components", "startPos",
              "a gun stands at (0, -6, 0), where its shots start");
    if (!knife->contains("spriteRenderer"))
        Fault(tfile, "/components", "spriteRenderer", "the knife picture is not set");
    // One collider of either shape is enough, yet each one found must be on the layer "knife".
    bool collider = false;
    for (const char* type : {"CircleCollider2D", "BoxCollider2D"})
        for (const auto* c : Comps(*tpl, type)) {
            collider = true;
            if (Text(*c, "layer", "default") != "knife")
                Fault(tfile, "/components", "layer", "knife colliders are on the layer \"knife\"");
        }
    if (!collider) Fault(tfile, "", "components", "a knife needs a circle or box collider");
    if (skill >= 104 && skill <= 106 && !HasSkeletonClip(*tpl, "animation"))
        Fault(tfile, "", "components", "a gun needs a skeletal animation with \"animation\"");
    // The laser plays two clips of its own, so it is held to "shot" and "long" instead of the
    // guns' "animation". The clips may belong to different skeletons in the template.
    if (skill == 107 && (!HasSkeletonClip(*tpl, "shot") || !HasSkeletonClip(*tpl, "long")))
        Fault(tfile, "", "components",
              "the laser needs a skeletal animation with \"shot\" and \"long\"");
    // Here a renderer anywhere in the tree will do, unlike a fruit, whose renderer has to be on
    // the root.
    bool picture = false;
    Walk(*tpl, "", [&](const json& n, const std::string&) {
        if (Comp(n, "SpriteRenderer")) picture = true;
    });
    if (!picture) Fault(tfile, "", "components", "a knife needs a sprite renderer");
}

void DataValidator::CheckWeapons() {
    auto t = LoadTable(Tables::WeaponList());
    if (!t) return;
    auto index = t->Index("id");
    for (int id = 1; id <= 80; ++id)
        if (!index.count(id))
            Fault(t->file, "/id", "id",
                  "weapon " + std::to_string(id) + " is missing (ids 1 to 80 are drawn)");
    // Counts each type value seen, valid or not, so that the pager test after the loop notices a
    // sixth type.
    std::map<int, int> perType;
    std::set<int> legendSkills;
    int skilled = 0, normalFree = 0, rareFree = 0;
    for (size_t i = 0; i < t->rows; ++i) {
        int id = t->Int("id", i), type = t->Int("type", i), skill = t->Int("skill", i);
        std::string image = t->Str("image", i);
        // The type sets an upper limit for the id, 16 per type: type 2 allows ids up to 32, so
        // weapon 40 needs type 3 or higher. The limit is tested only for a type in range.
        if (type < 1 || type > 5)
            Fault(t->file, t->Path("type", i), "type",
                  "weapon type must be 1 to 5 (6 and 7 break the pager)");
        else if (id > 16 * type)
            Fault(t->file, t->Path("type", i), "type",
                  "a type-" + std::to_string(type) + " weapon needs an id up to " +
                      std::to_string(16 * type));
        ++perType[type];
        if ((id == 1 || id == 5) && type != 1)
            Fault(t->file, t->Path("type", i), "type", "weapons 1 and 5 must be NORMAL");
        if (skill > 0) {
            ++skilled;
            // A skill must have a behaviour in the code and a row in the table, since the ids
            // CheckSkills collected may include unknown ones.
            if (!IsSkillId(skill) || !skillIds_.count(skill))
                Fault(t->file, t->Path("skill", i), "skill",
                      "skill " + std::to_string(skill) + " is not in skill_list");
            if (skill > 100) legendSkills.insert(skill);
        }
        // Counts what the first normal draw can give. Weapons 1 and 5 are left out, as that draw
        // needs another one.
        if (type == 1 && skill <= 0 && id != 1 && id != 5) ++normalFree;
        if (type == 2 && skill <= 0) ++rareFree;
        // The view count and type 5 belong together: an AD weapon needs a number above 0, and the
        // rest must have exactly 0.
        int ad = t->Int("adunlock", i);
        if (type == 5 && ad <= 0)
            Fault(t->file, t->Path("adunlock", i), "adunlock", "AD weapons need views");
        if (type != 5 && ad != 0)
            Fault(t->file, t->Path("adunlock", i), "adunlock", "only AD weapons need views");
        if (id == 65 && skill <= 0)
            Fault(t->file, t->Path("skill", i), "skill",
                  "weapon 65 is the first try-out: give it a skill");
        if (!audioIds_.count(t->Int("audio", i)))
            Fault(t->file, t->Path("audio", i), "audio",
                  "sound id " + std::to_string(t->Int("audio", i)) + " is not in audio_list");
        NeedTranslation(t->Str("desc", i), t->file, t->Path("desc", i), "desc");
        CheckKnife(image, skill, t->file, t->Path("image", i), "image");
        // Each weapon needs three pictures: for the image "dao_62" these are "dao_62", "dao_62_s"
        // and "dao_62_l".
        for (const char* suffix : {"", "_s", "_l"})
            NeedSprite(image + suffix, t->file, t->Path("image", i), "image");
        // Skill 102 needs eleven more pictures, numbered "_2" to "_12".
        if (skill == 102)
            for (int v = 2; v <= 12; ++v)
                NeedSprite(image + "_" + std::to_string(v), t->file, t->Path("image", i), "image");
    }
    if (perType.size() > 5)
        Fault(t->file, "/type", "type", "more than 5 weapon types (the pager has 5 pages)");
    // Seventeen is the most one type may have, one more than the step of 16 used for the id limit
    // above.
    for (auto [type, n] : perType)
        if (n > 17)
            Fault(t->file, "/type", "type",
                  "type " + std::to_string(type) + " has more than 17 weapons");
    if (!perType.count(4))
        Fault(t->file, "/type", "type", "no JUICE weapon (type 4): both wheels index its sheet");
    // Indexing adds an entry of 0 when there is no RARE weapon. That changes the size of the map,
    // so this line has to stay after the size test and the loop over the types.
    if (perType[2] < 3) Fault(t->file, "/type", "type", "rivals need at least 3 RARE weapons");
    if (normalFree < 1)
        Fault(t->file, "/skill", "skill",
              "the first normal draw needs a skill-less NORMAL weapon besides 1 and 5");
    if (rareFree < 1)
        Fault(t->file, "/skill", "skill", "the first rare draw needs a skill-less RARE weapon");
    if (skilled < 6)
        Fault(t->file, "/skill", "skill", "the last chance needs at least 6 weapons with a skill");
    // The set was filled from the weapon rows, so a legend skill that stands in skill_list but
    // that no weapon uses is reported here.
    for (int s = 101; s <= 107; ++s)
        if (!legendSkills.count(s))
            Fault(t->file, "/skill", "skill",
                  "no weapon carries the legend skill " + std::to_string(s));
    // This small picture is asked for by its fixed name, whatever the table says, so there is no
    // row to point at.
    NeedSprite("dao_62_s", t->file, "", "image");
}

void DataValidator::CheckCatalog() {
    auto t = LoadTable(Tables::WeaponCatalogTable());
    if (!t) return;
    auto index = t->Index("id");
    for (int id = 1; id <= 5; ++id)
        if (!index.count(id))
            Fault(t->file, "/id", "id", "catalogue " + std::to_string(id) + " is missing");
    std::set<int> orders;
    for (size_t i = 0; i < t->rows; ++i) {
        int id = t->Int("id", i), order = t->Int("order", i);
        if (!orders.insert(order).second)
            Fault(t->file, t->Path("order", i), "order", "two sheets share an order");
        // Ids 1 to 3 are pinned to their own numbers. As orders lie between 1 and 5 and may not
        // repeat, sheets 4 and 5 are left with the orders 4 and 5, either way round.
        if (id >= 1 && id <= 3 && order != id)
            Fault(t->file, t->Path("order", i), "order",
                  "NORMAL, RARE and LEGEND are sheets 1, 2 and 3");
        if (id == 4 && order < 2)
            Fault(t->file, t->Path("order", i), "order", "the JUICE sheet needs order 2 or more");
        if (order < 1 || order > 5) Fault(t->file, t->Path("order", i), "order", "order is 1 to 5");
        NeedTranslation(t->Str("desc", i), t->file, t->Path("desc", i), "desc");
    }
}

void DataValidator::CheckJuices() {
    auto t = LoadTable(Tables::JuiceList());
    if (!t) return;
    int kinds[3] = {0, 0, 0};
    for (size_t i = 0; i < t->rows; ++i) {
        int k = t->Int("ingame", i);
        // The range test keeps the value inside the array of three; index 0 counts level-end
        // juices, 1 in-game ones and 2 bonus ones.
        if (k >= 0 && k <= 2) ++kinds[k];
        NeedSprite(t->Str("image", i), t->file, t->Path("image", i), "image");
    }
    if (kinds[0] < 4) Fault(t->file, "/ingame", "ingame", "at least 4 level-end juices (ingame 0)");
    if (kinds[1] < 1) Fault(t->file, "/ingame", "ingame", "at least 1 in-game juice (ingame 1)");
    if (kinds[2] < 3)
        Fault(t->file, "/ingame", "ingame", "3 bonus juices (ingame 2), one per grade");
}

void DataValidator::CheckLevels() {
    auto t = LoadTable(Tables::LevelList());
    if (!t) return;
    // Finds the last row with a code below 10, which ends the fixed part; what follows is the
    // loop. The row count itself stands for "no fixed row". Testing i before lowering it lets the
    // unsigned index reach row 0 and copes with an empty table.
    size_t lastFixed = t->rows;
    for (size_t i = t->rows; i-- > 0;)
        if (t->Int("levelend", i) < 10) {
            lastFixed = i;
            break;
        }
    int fixedLevels = 0, loopLevels = 0;
    bool firstLevel = true;
    for (size_t i = 0; i < t->rows; ++i) {
        // Codes from 10 up belong to the loop, and the last digit tells the kind of row: 1 closes
        // a level and 2 marks a bonus. So 12 gives code 2, just like a plain 2.
        int end = t->Int("levelend", i), code = end % 10;
        if (end != 0 && end != 1 && end != 2 && end != 10 && end != 11 && end != 12)
            Fault(t->file, t->Path("levelend", i), "levelend", "levelend is 0, 1, 2, 10, 11 or 12");
        // With the codes 0, 1, 10, 11, 1 the last fixed row is row 4, so rows 2 and 3 are loop
        // rows in the wrong place.
        if (lastFixed != t->rows && i < lastFixed && end >= 10)
            Fault(t->file, t->Path("levelend", i), "levelend",
                  "a loop row before the end of the fixed part");
        // A level may span several rows, so levels are counted by their closing rows.
        if (end == 1) ++fixedLevels;
        if (end == 11) ++loopLevels;
        if (firstLevel && end == 2)
            Fault(t->file, t->Path("levelend", i), "levelend",
                  "level 1 carries the tutorial: no bonus");
        // Level 1 lasts until the first closing row. A 2 above that row would put a bonus into it.
        if (end == 1) firstLevel = false;
        // The end of the table is tested first, so the row after the marker is read only when it
        // exists.
        if (end == 12 && (i + 1 >= t->rows || t->Int("levelend", i + 1) != 10))
            Fault(t->file, t->Path("levelend", i), "levelend",
                  "a loop bonus marker must come right before a 10 row");
        // Bonus rows play no pieces, so their pieces cell is not looked at.
        if (code == 2) continue;
        auto names = Split(t->Str("pieces", i), ',');
        if (names.empty()) Fault(t->file, t->Path("pieces", i), "pieces", "no piece");
        for (const auto& n : names) {
            if (n.empty()) {
                Fault(t->file, t->Path("pieces", i), "pieces", "empty piece name");
                continue;
            }
            CheckPiece(n, t->file, t->Path("pieces", i), "pieces");
        }
    }
    // The test for "no fixed row" comes first, because lastFixed would then not be a valid row.
    if (lastFixed == t->rows || t->Int("levelend", lastFixed) != 1)
        Fault(t->file, "/levelend", "levelend", "the fixed part must end with a closing row (1)");
    if (fixedLevels < 15)
        Fault(t->file, "/levelend", "levelend",
              "fewer than 15 fixed levels (the challenge opens after 14)");
    if (loopLevels < 4) Fault(t->file, "/levelend", "levelend", "the loop needs at least 4 levels");
    // A table may end with the fixed part. If a loop follows, its first row has to be a 10, or a
    // 12 that announces one, and the last row of the table has to close a level.
    if (lastFixed + 1 < t->rows) {
        int first = t->Int("levelend", lastFixed + 1);
        if (first != 10 && first != 12)
            Fault(t->file, t->Path("levelend", lastFixed + 1), "levelend",
                  "the loop must start with a 10 row");
        if (t->Int("levelend", t->rows - 1) != 11)
            Fault(t->file, t->Path("levelend", t->rows - 1), "levelend",
                  "the loop must end with a closing row (11)");
    }
}

void DataValidator::CheckChallenges() {
    auto t = LoadTable(Tables::ChallengeList());
    if (!t) return;
    // The search starts at the second row, so 0 also stands for "no repeat row found".
    size_t repeatStart = 0;
    for (size_t i = 1; i < t->rows; ++i)
        if (t->Int("repeat", i) == 1) {
            repeatStart = i;
            break;
        }
    // The last row is not played, so the repeat must start before it: with 5 rows, row 3 is the
    // latest start allowed, and row 4 gives 4 + 1 >= 5 and a fault.
    if (t->rows < 2 || repeatStart + 1 >= t->rows)
        Fault(t->file, "/repeat", "repeat",
              "the repeat start must come before the last row (never played)");
    for (size_t i = 0; i < t->rows; ++i) {
        auto names = Split(t->Str("pieces", i), ',');
        if (names.empty()) Fault(t->file, t->Path("pieces", i), "pieces", "no piece");
        for (const auto& n : names)
            if (n.empty())
                Fault(t->file, t->Path("pieces", i), "pieces", "empty piece name");
            else
                CheckPiece(n, t->file, t->Path("pieces", i), "pieces");
    }
}

void DataValidator::CheckAchievements() {
    auto t = LoadTable(Tables::AchievementList());
    if (!t) return;
    std::set<int> fruits;
    for (size_t i = 0; i < t->rows; ++i) {
        int id = t->Int("id", i);
        // The code finds achievement n in row n - 1, and the type lambda below does the same. If
        // the loader drops a row, the ones behind it move up and are reported as well.
        if (id != static_cast<int>(i) + 1)
            Fault(t->file, t->Path("id", i), "id", "ids run from 1 in file order");
        // Type 1 is tied to a fruit. CheckFruits must have filled fruitIds_, and the two highest
        // ids, 17 and 18, are ruled out even when they have rows. Two such achievements may not
        // share a fruit.
        if (t->Int("type", i) == 1) {
            int f = t->Int("fruit", i);
            if (!fruitIds_.count(f) || f > 16)
                Fault(t->file, t->Path("fruit", i), "fruit", "no such fruit");
            if (!fruits.insert(f).second)
                Fault(t->file, t->Path("fruit", i), "fruit",
                      "only the first achievement of a fruit counts");
        }
        NeedSprite("cj_" + std::to_string(id), t->file, t->Path("id", i), "id");
        NeedTranslation(t->Str("name", i), t->file, t->Path("name", i), "name");
        NeedTranslation(t->Str("desc", i), t->file, t->Path("desc", i), "desc");
    }
    // The type of an achievement by its id, or -1 for an id outside the table.
    auto type = [&](int id) {
        return id >= 1 && id <= static_cast<int>(t->rows) ? t->Int("type", id - 1) : -1;
    };
    if (t->rows < 28) Fault(t->file, "/id", "id", "achievement 28 (the default title) is missing");
    // Each of these ids must have another type than its neighbour before it: 15 is compared with
    // 14, which are rows 14 and 13. An id past the end of the table is skipped.
    for (int start : {15, 20, 29, 42, 53})
        if (start <= static_cast<int>(t->rows) && type(start) == type(start - 1))
            Fault(t->file, t->Path("type", start - 1), "type",
                  "achievement " + std::to_string(start) +
                      " starts a run: its type must differ from the one before");
    if (t->rows >= 29 && type(29) == type(28))
        Fault(t->file, t->Path("type", 28), "type", "achievement 29's type must differ from 28's");
}

void DataValidator::CheckSignIn() {
    auto t = LoadTable(Tables::SignIn());
    if (!t) return;
    if (t->rows != 7) Fault(t->file, "/date", "date", "sign-in has exactly 7 days");
    for (size_t i = 0; i < t->rows; ++i) {
        int date = t->Int("date", i), type = t->Int("type", i);
        if (date != static_cast<int>(i) + 1)
            Fault(t->file, t->Path("date", i), "date", "days run 1 to 7");
        // Types 1 and 2 are the currencies. On day 7 any other type counts as a weapon, and no
        // quantity is asked for there.
        bool currency = type == 1 || type == 2;
        if (date < 7 && !currency)
            Fault(t->file, t->Path("type", i), "type", "days 1 to 6 pay coins (1) or diamonds (2)");
        if (date == 7 && currency)
            Fault(t->file, t->Path("type", i), "type", "day 7 gives a weapon");
        if (date < 7 && t->Int("quantity", i) <= 0)
            Fault(t->file, t->Path("quantity", i), "quantity", "a gift needs an amount");
    }
}

// A template because the daily and the juice lottery have different row types but share the
// columns read here: troop, quantity, type and the two weights.
template <typename Row>
void DataValidator::CheckLottery(const TableSchema<Row>& schema) {
    auto t = LoadTable(schema);
    if (!t) return;
    // The first row of each troop speaks for the troop: its type and weights are taken from there,
    // while quantity and type range are checked in each row.
    std::map<int, size_t> firstRow;
    for (size_t i = 0; i < t->rows; ++i) {
        firstRow.emplace(t->Int("troop", i), i);
        if (t->Int("quantity", i) <= 0)
            Fault(t->file, t->Path("quantity", i), "quantity", "a prize needs an amount");
        int type = t->Int("type", i);
        if (type < 1 || type > 3) Fault(t->file, t->Path("type", i), "type", "type is 1, 2 or 3");
    }
    // The map is sorted and its keys are distinct whole numbers, so four entries with 1 as the
    // lowest and 4 as the highest can only be 1, 2, 3 and 4.
    if (firstRow.size() != 4 || firstRow.begin()->first != 1 || firstRow.rbegin()->first != 4)
        Fault(t->file, "/troop", "troop", "exactly 4 troops, numbered 1 to 4");
    int weaponTroops = 0;
    double four = 0;
    for (auto [troop, row] : firstRow) {
        if (t->Int("type", row) == 3) ++weaponTroops;
        four += t->Num("four_weight", row);
        // Adds up three_weight of the other troops, which must leave something to choose from.
        // With the weights 0, 0, 5, 0 troop 3 sees a sum of 0 and is reported; the other three see
        // 5.
        double others = 0;
        for (auto [k, r] : firstRow)
            if (k != troop) others += t->Num("three_weight", r);
        if (others <= 0)
            Fault(t->file, t->Path("three_weight", row), "three_weight",
                  "the other troops' three_weight must add up to more than 0");
    }
    if (weaponTroops != 1)
        Fault(t->file, "/type", "type", "exactly one troop is the weapon troop (type 3)");
    if (four <= 0)
        Fault(t->file, "/four_weight", "four_weight", "four_weight must add up to more than 0");
}

void DataValidator::CheckGameConfig() {
    engine::DataErrors errors;
    const GameConfig config = ConfigManager::ReadGameConfig(errors);
    for (const auto& e : errors.All()) Fault(e.file, e.path, e.key, e.message);
    // CheckPiece multiplies by this minimum, so the settings must be read before levels and
    // challenges are checked.
    bossSplitMin_ = config.boss_split_min.value;
    if (config.boss_split_min.value > config.boss_split_max.value)
        Fault("Config/game_config.json", "/boss_split_min", "value",
              "boss_split_min is above boss_split_max");
}

void DataValidator::CheckNames() {
    engine::DataErrors errors;
    const auto names = ConfigManager::LoadNames(&errors);
    for (const auto& e : errors.All()) Fault(e.file, e.path, e.key, e.message);
    // Repeated names count once, as rivals need 14 different ones.
    const std::set<std::string> distinct(names.names.begin(), names.names.end());
    if (distinct.size() < 14)
        Fault("Config/names.json", "/names", "names", "at least 14 distinct rival names");
}

// ---------------------------------------------------------------------------------------
// Pieces

engine::Vector3 DataValidator::PieceCentre() {
    // Worked out once per run. The default is stored before the search, so each early return below
    // hands out (0, 2.5, 0).
    if (pieceCentre_) return *pieceCentre_;
    pieceCentre_ = kDefaultPieceCentre;
    // The object the scene's PieceManager names as its piece root. Positions add up along
    // the way: the board is never turned or scaled.
    auto file = engine::Resources::ResolveFile("Scenes/Game", {".json"});
    auto scene = file ? ReadJsonFile(*file) : std::nullopt;
    if (!scene || !scene->contains("objects") || !(*scene)["objects"].is_array())
        return *pieceCentre_;
    // The roots are expanded first, because the piece root may lie inside an included file. The
    // vector is filled before pointers into it are taken and does not change afterwards.
    std::vector<json> roots;
    for (const auto& o : (*scene)["objects"]) roots.push_back(Expand(o, 0));
    auto add = [](engine::Vector3 a, const json& o) {
        auto p = Vec(o, "pos", {0, 0, 0});
        return engine::Vector3{a.x + p.x, a.y + p.y, a.z + p.z};
    };
    // Walks down a path of child names from an object standing at pos.
    auto descend = [&](const json* from, engine::Vector3 pos, const std::vector<std::string>& parts,
                       size_t first) -> std::optional<engine::Vector3> {
        for (size_t k = first; k < parts.size(); ++k) {
            // Skips the empty parts that a doubled or trailing slash leaves.
            if (parts[k].empty()) continue;
            from = Child(*from, parts[k]);
            if (!from) return std::nullopt;
            pos = add(pos, *from);
        }
        return pos;
    };
    // The first part has to name a root object and the rest leads down from it. The root's own
    // position is the start of the sum.
    auto fromRoots = [&](const std::vector<std::string>& parts) -> std::optional<engine::Vector3> {
        for (const auto& r : roots)
            if (!parts.empty() && Text(r, "name", "GameObject") == parts[0])
                return descend(&r, add({0, 0, 0}, r), parts, 1);
        return std::nullopt;
    };
    std::optional<engine::Vector3> found;
    // The objects from the root down to the one being visited, with their summed positions. A
    // relative path needs them to find the file root it starts from.
    std::vector<std::pair<const json*, engine::Vector3>> chain;
    std::function<void(const json&, engine::Vector3)> visit = [&](const json& o,
                                                                  engine::Vector3 parent) {
        // The first PieceManager that resolves ends the search. This return comes before the push,
        // so the pop at the end of visit stays paired with it.
        if (found || !o.is_object()) return;
        engine::Vector3 here = add(parent, o);
        chain.emplace_back(&o, here);
        if (const json* pm = Comp(o, "PieceManager");
            pm && pm->contains("pieceRoot") && (*pm)["pieceRoot"].is_string()) {
            std::string path = (*pm)["pieceRoot"].get<std::string>();
            auto parts = Split(path, '/');
            if (!path.empty() && path[0] == '/') {
                // A leading slash gives an empty first part, which is dropped: "/game/board"
                // becomes "game", "board" and is looked up from the scene's roots.
                parts.erase(parts.begin());
                found = fromRoots(parts);
            } else {
                const std::pair<const json*, engine::Vector3>* base = nullptr;
                // Goes back up the chain to the nearest object marked as the root of an included
                // file, as relative paths are written from there. Without such an object the path
                // is read from the scene's roots.
                for (auto it = chain.rbegin(); it != chain.rend() && !base; ++it)
                    if (Flag(*it->first, "__fileRoot", false)) base = &*it;
                found = base ? descend(base->first, base->second, parts, 0) : fromRoots(parts);
            }
        }
        if (o.contains("children") && o["children"].is_array())
            for (const auto& c : o["children"]) visit(c, here);
        chain.pop_back();
    };
    for (const auto& r : roots) visit(r, {0, 0, 0});
    if (found) pieceCentre_ = *found;
    return *pieceCentre_;
}

void DataValidator::CheckPiece(const std::string& name, const std::string& file,
                               const std::string& path, const std::string& key) {
    const std::string res = "Prefab/pieces/" + name;
    const json* tpl = Template(res);
    if (!tpl) {
        Fault(file, path, key, "no template " + res);
        return;
    }
    // A piece may be listed in many rows. A missing template is reported for each of them, but the
    // contents and the long simulation below are dealt with once.
    if (!usedPieces_.insert(name).second) return;
    const std::string tfile = res + ".json";
    const json* piece = Comp(*tpl, "Piece");
    if (!piece) {
        Fault(tfile, "", "components", "no Piece component");
        return;
    }
    struct Profile {
        float minSpeed, maxSpeed, time;
        engine::AnimationCurve curve;
    };
    std::vector<Profile> profiles;
    bool distance = false;
    if (!piece->contains("animations") || !(*piece)["animations"].is_array() ||
        (*piece)["animations"].empty()) {
        Fault(tfile, "/components/0", "animations", "a piece needs at least one speed profile");
    } else {
        const auto& list = (*piece)["animations"];
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& p = list[i];
            std::string ptr = "/components/0/animations/" + std::to_string(i);
            Profile pr{
                Number(p, "minSpeed", 0.f), Number(p, "maxSpeed", 0.f), Number(p, "time", 0.f), {}};
            // A curve that is there but malformed brings its own message; an absent one leaves the
            // text empty and is reported as "no curve". The profile is kept either way, so later
            // profiles are still checked.
            std::string error;
            if (!p.contains("curve") ||
                !engine::AnimationCurve::TryFromJson(p["curve"], pr.curve, error))
                Fault(tfile, ptr, "curve", error.empty() ? "no curve" : error);
            if (pr.time <= 0) Fault(tfile, ptr, "time", "a profile needs a time above 0");
            // The first profile decides the mode for the whole piece.
            if (i == 0) distance = Flag(p, "isDistanceMode", false);
            profiles.push_back(std::move(pr));
        }
    }
    struct Target {
        std::string name, pointer;
        float r, angle;
    };
    std::vector<Target> fruits;
    int bosses = 0, seconds = 0;
    const auto& children = tpl->contains("children") ? (*tpl)["children"] : json::array();
    for (size_t i = 0; i < children.size(); ++i) {
        const auto& c = children[i];
        std::string ptr = "/children/" + std::to_string(i);
        // These children are the places a split boss fills later. They count toward the boss rule
        // below and are left out of the simulation.
        if (Comp(c, "SecondFruit")) {
            ++seconds;
            continue;
        }
        const json* f = Comp(c, "Fruit");
        if (!f) continue;
        int type = Whole(*f, kFruitTypeField, -1);
        if (!fruitIds_.count(type))
            Fault(tfile, ptr, kFruitTypeField,
                  "fruit type " + std::to_string(type) + " is not in fruit_list");
        if (type >= 11 && type <= 13) ++bosses;
        // Remembered for Run, which asks for a row of fruit 18 after the levels and challenges
        // have been read.
        if (type == 18) coinInPieces_ = true;
        auto p = Vec(c, "pos", {0, 0, 0});
        float r = std::sqrt(p.x * p.x + p.y * p.y);
        // The angle is measured from straight up toward +x, so x is r times the sine and y is r
        // times the cosine. A fruit at (2, 0) has angle pi/2, and one at (0, -2) has pi.
        float angle = p.x == 0 ? (p.y >= 0 ? 0.f : static_cast<float>(M_PI)) : std::atan2(p.x, p.y);
        fruits.push_back({Text(c, "name", "GameObject"), ptr, r, angle});
    }
    if (fruits.empty()) Fault(tfile, "/children", "children", "a piece needs at least one fruit");
    // With a split minimum of 3, two bosses need 6 placeholders.
    if (bosses > 0 && seconds < bosses * bossSplitMin_)
        Fault(tfile, "/children", "children",
              std::to_string(bosses) + " boss(es) need at least " +
                  std::to_string(bosses * bossSplitMin_) + " SecondFruit placeholders");
    // Without a profile nothing turns, and the missing profile has been reported.
    if (profiles.empty()) return;

    // Play the profiles frame by frame as the piece does and watch every fruit: it must
    // cross the column x = 0 between the launcher and the top of the board.
    const engine::Vector3 c = PieceCentre();
    std::vector<float> angle(fruits.size());
    std::vector<bool> crossed(fruits.size(), false), left(fruits.size(), false);
    std::vector<float> lastX(fruits.size());
    for (size_t k = 0; k < fruits.size(); ++k) {
        angle[k] = fruits[k].angle;
        // lastX starts at the fruit's own place, so the first check cannot see a change of side.
        lastX[k] = c.x + std::sin(angle[k]) * fruits[k].r;
    }
    size_t index = 0;
    float time = 0, speed = profiles[0].minSpeed;
    auto check = [&](size_t k) {
        // Rebuilds the place on the board from the angle. r stays fixed, so a fruit moves on a
        // circle around the piece's centre.
        float x = c.x + std::sin(angle[k]) * fruits[k].r;
        float y = c.y + std::cos(angle[k]) * fruits[k].r;
        if (std::fabs(x) > kBoardHalfWidth) left[k] = true;
        // Near the column counts as on it, which covers a fruit at rest there. A change of sign
        // covers a fast one that jumps across between two frames, for example from x = 0.4 to x =
        // -0.3.
        bool onColumn = std::fabs(x) < 0.05f || (x > 0) != (lastX[k] > 0);
        if (onColumn && y > kKnifeStartY && y < kBoardTopY) crossed[k] = true;
        lastX[k] = x;
    };
    // Looks at the starting places too, so a fruit that begins on the column counts even if it
    // hardly turns.
    for (size_t k = 0; k < fruits.size(); ++k) check(k);
    float loopTime = 0;
    for (const auto& p : profiles) loopTime += p.time;
    // Each change of profile takes a frame of its own, hence the added count: two profiles of 2
    // seconds take about 240 + 2 frames.
    const int loopFrames = static_cast<int>(loopTime / kFrame) + static_cast<int>(profiles.size());
    for (int frame = 0; frame < kSimulatedFrames; ++frame) {
        // Every fruit has crossed and the board's width was watched over a whole loop.
        if (frame > loopFrames &&
            std::all_of(crossed.begin(), crossed.end(), [](bool b) { return b; }))
            break;
        const Profile& p = profiles[index];
        // The frame that changes the profile moves nothing. The test also shields the division
        // below: a profile whose time is 0 or less is left at once, because the clock starts at 0.
        if (time >= p.time) {
            index = (index + 1) % profiles.size();
            time = 0;
            speed = profiles[index].minSpeed;
            continue;
        }
        // The curve blends between the two speeds, in radians a frame: from 0.01 to 0.05, a curve
        // value of 0.5 gives 0.03.
        speed = p.minSpeed + (p.maxSpeed - p.minSpeed) * p.curve.Evaluate(time / p.time);
        for (size_t k = 0; k < fruits.size(); ++k) {
            // In distance mode the curve is read at the fruit's own angle and a tenth of its value
            // is the step, so the fruits of a piece may turn at different rates. Otherwise they
            // share one speed.
            float step = distance ? profiles[index].curve.Evaluate(angle[k]) * 0.1f : speed;
            angle[k] += step;
            check(k);
        }
        time += kFrame;
    }
    for (size_t k = 0; k < fruits.size(); ++k) {
        if (!crossed[k])
            Fault(tfile, fruits[k].pointer, "pos",
                  "fruit '" + fruits[k].name + "' never crosses the knife's line inside the board");
        if (left[k])
            Fault(tfile, fruits[k].pointer, "pos",
                  "fruit '" + fruits[k].name + "' leaves the board's width");
    }
}

// ---------------------------------------------------------------------------------------
// Effects, UI items, sprites the code names, scenes and every template file

void DataValidator::CheckEffects() {
    // Returns the template, or null after reporting it, so callers go on to the contents only when
    // there are some. The fault names the effect's own file, as no data row asks for it.
    auto need = [&](const std::string& name) -> const json* {
        const json* e = Template("Effect/" + name);
        if (!e)
            Fault("Effect/" + name + ".json", "", "",
                  "missing: the game loads this effect by name");
        return e;
    };
    for (const char* n :
         {"tobig", "juicerboom_coin", "linestar", "bullet_pistol", "bullet_machinegun",
          "bullet_shotgun", "jiguang_little", "legend_fan", "ef_wq_poker", "lightning_spark",
          "lightning_stay", "Light_big_long", "wuqiget", "getcoinlight", "getcoinlight_1s"})
        need(n);
    if (const json* e = need("notice")) {
        const json* img = Child(*e, "Image");
        const json* txt = Child(*e, "Image/Text");
        if (!img || !Comp(*img, "Image") || !txt || !Comp(*txt, "Text"))
            Fault("Effect/notice.json", "", "children",
                  "needs \"Image\" (an image) and \"Image/Text\" (a text label)");
    }
    if (const json* e = need("score"))
        if (!Comp(*e, "Text"))
            Fault("Effect/score.json", "", "components", "the score label needs a Text");
    if (const json* e = need("juice_piece")) {
        const json* sr = Comp(*e, "SpriteRenderer");
        // The draw mode may be written as a word or as a number; "sliced", "tiled", 1 and 2 are
        // accepted. An absent mode fails.
        bool resizable = sr && sr->contains("drawMode") &&
                         ((*sr)["drawMode"] == "sliced" || (*sr)["drawMode"] == "tiled" ||
                          (*sr)["drawMode"] == 1 || (*sr)["drawMode"] == 2);
        if (!resizable)
            Fault("Effect/juice_piece.json", "", "components",
                  "needs a sliced or tiled sprite renderer (its size is set)");
    }
    if (const json* e = need("miss"))
        if (!HasSkeletonClip(*e, "animation"))
            Fault("Effect/miss.json", "", "components",
                  "needs a skeletal animation with \"animation\"");
    for (const char* n : {"bullet", "jiguang_long", "lightning_little", "lightning_big"}) {
        const json* e = need(n);
        if (!e) continue;
        std::string file = std::string("Effect/") + n + ".json";
        if (!Comp(*e, "Bullet")) Fault(file, "", "components", "a hit body needs a Bullet");
        // One matching trigger is enough, whatever other colliders the body has. An absent
        // isTrigger counts as true, while an absent layer counts as "default" and does not match.
        bool trigger = false;
        for (const char* type : {"BoxCollider2D", "CircleCollider2D"})
            for (const auto* c : Comps(*e, type)) {
                std::string layer = Text(*c, "layer", "default");
                if (Flag(*c, "isTrigger", true) &&
                    (layer == "bullet" || layer == "beam" || layer == "bolt"))
                    trigger = true;
            }
        if (!trigger)
            Fault(file, "", "components",
                  "a hit body needs a trigger on the layer \"bullet\", \"beam\" or \"bolt\"");
    }
    for (const char* n : {"kaihuo_shouqiang", "kaihuo_jiatelin", "kaihuo_sandanqiang"})
        if (const json* e = need(n))
            if (!Comp(*e, "ParticleSystem"))
                Fault(std::string("Effect/") + n + ".json", "", "components",
                      "a muzzle flash needs a ParticleSystem");
}

void DataValidator::CheckUIItems() {
    const json* block = Template("Prefab/UI/SkillBlock");
    if (!block)
        Fault("Prefab/UI/SkillBlock.json", "", "",
              "missing: the skill bar builds its blocks from it");
    else if (!Comp(*block, "SpriteRenderer"))
        Fault("Prefab/UI/SkillBlock.json", "", "components",
              "a skill block needs a sprite renderer");
    if (!Template("Prefab/UI/Panel1"))
        Fault("Prefab/UI/Panel1.json", "", "", "missing: the weapon sheet container");
    std::vector<std::string> named = {"fatalhit_green",  "accurate_green", "wonderful_green",
                                      "welldone_yellow", "great_yellow",   "goodjob_yellow",
                                      "cool_yellow",     "amazing_yellow", "awesome_blue",
                                      "great_blue",      "fantastic_blue", "coin",
                                      "diamond",         "whitedot0",      "whitedot1",
                                      "btn_cyan",        "btnY",           "btnB",
                                      "giftblock_0",     "giftblock_1",    "pic_game_bottom_ipad",
                                      "bg_over_ipad"};
    // Two backgrounds per weapon type, the second with a "1" added: type 3 needs "WeaponBG3" and
    // "WeaponBG31".
    for (int t = 1; t <= 5; ++t) {
        named.push_back("WeaponBG" + std::to_string(t));
        named.push_back("WeaponBG" + std::to_string(t) + "1");
    }
    for (int i = 1; i <= 4; ++i) named.push_back("choudao_light_" + std::to_string(i));
    // SpriteExists is used instead of NeedSprite because no data file names these: the fault is
    // filed under the sprite itself.
    for (const auto& n : named)
        if (!SpriteExists(n))
            Fault("Sprite/" + n, "", "", "missing: the game loads this sprite by name");
}

void DataValidator::CheckSpriteFields(const json& root, const std::string& file,
                                      const std::string& pointer) {
    // The starting pointer is passed in, so that faults inside a scene begin with "/objects/2" or
    // the like and those in a template at its root.
    Walk(root, pointer, [&](const json& o, const std::string& ptr) {
        if (!o.contains("components") || !o["components"].is_array()) return;
        const auto& comps = o["components"];
        for (size_t i = 0; i < comps.size(); ++i) {
            const auto& c = comps[i];
            if (!c.is_object()) continue;
            std::string cptr = ptr + "/components/" + std::to_string(i);
            for (auto it = c.begin(); it != c.end(); ++it) {
                // Only fields known to hold sprite names are read, since another string field may
                // mean something else. A new sprite field in a component has to be added to
                // kSpriteFields to be checked.
                if (!kSpriteFields.count(it.key())) continue;
                // An empty name means that no picture is set and is no fault.
                if (it->is_string() && !it->get<std::string>().empty())
                    NeedSprite(it->get<std::string>(), file, cptr, it.key());
                // Some fields hold a list of pictures; its entries are judged one by one under the
                // same key.
                if (it->is_array())
                    for (const auto& s : *it)
                        if (s.is_string() && !s.get<std::string>().empty())
                            NeedSprite(s.get<std::string>(), file, cptr, it.key());
            }
            // Label helpers carry a translation key, which must exist in the language table just
            // like the keys in the tables.
            if (Text(c, "type", "") == "LangLabelHelper" && c.contains("key") &&
                c["key"].is_string())
                NeedTranslation(c["key"].get<std::string>(), file, cptr, "key");
        }
    });
}

namespace {
// Relative resource names (no extension) of the files of one folder in every root, first root
// first; a name found in an earlier root hides the later ones.
std::vector<std::string> ListFolder(const std::vector<std::string>& roots,
                                    const std::string& folder,
                                    const std::set<std::string>& extensions) {
    std::set<std::string> seen;
    std::vector<std::string> out;
    for (const auto& root : roots) {
        std::error_code ec;
        std::filesystem::path dir = std::filesystem::path(root) / folder;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        // The error code versions are used so that a folder that cannot be read ends its walk
        // instead of throwing.
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (ec || !it->is_regular_file()) continue;
            auto p = it->path();
            if (!extensions.count(p.extension().string())) continue;
            // The name is relative to the root and loses its extension, so it can go straight to
            // ResolveFile: "Prefab/pieces/x.json" becomes "Prefab/pieces/x".
            std::string rel =
                std::filesystem::relative(p, root, ec).replace_extension("").generic_string();
            if (seen.insert(rel).second) out.push_back(rel);
        }
    }
    // Directory order differs between systems; sorting keeps the order of the faults the same.
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

void DataValidator::CheckAllTemplateFiles() {
    // Read every template for real: unknown types, fields and keys, malformed values and
    // references that lead nowhere all come back as faults of the reader. A panel file read by
    // itself cannot resolve paths from the scene's roots ("/Canvas"): the reader leaves those
    // to the scene that includes it.
    engine::DataErrors errors;
    engine::TemplateReader reader(errors, /*useWorld=*/false);
    for (const char* folder : {"Prefab", "Animation", "Effect"})
        for (const auto& res : ListFolder(roots_, folder, {".json"})) {
            // The errors gather in the shared list and become faults in one go after the scenes
            // have been read.
            reader.ReadTemplate(res);
            // Each file's own fields, so a fault names the file and place it is written in.
            auto file = engine::Resources::ResolveFile(res, {".json"});
            if (auto raw = file ? ReadJsonFile(*file) : std::nullopt)
                CheckSpriteFields(*raw, res + ".json", "");
        }
    for (const char* scene : {"Scenes/Splash", "Scenes/Game"})
        if (!engine::Resources::ResolveFile(scene, {".json"}))
            Fault(std::string(scene) + ".json", "", "", "missing: the game loads this scene");
    for (const auto& res : ListFolder(roots_, "Scenes", {".json"})) {
        auto file = engine::Resources::ResolveFile(res, {".json"});
        auto j = file ? ReadJsonFile(*file) : std::nullopt;
        // The Scenes folder also holds files without an "objects" list, such as panels that scenes
        // include. Those are read as templates.
        if (j && j->is_object() && j->contains("objects")) {
            reader.ReadScene(res);
            if ((*j)["objects"].is_array())
                for (size_t i = 0; i < (*j)["objects"].size(); ++i)
                    CheckSpriteFields((*j)["objects"][i], res + ".json",
                                      "/objects/" + std::to_string(i));
        } else {
            reader.ReadTemplate(res);
            if (j) CheckSpriteFields(*j, res + ".json", "");
        }
    }
    for (const auto& e : errors.All()) Fault(e.file, e.path, e.key, e.message);

    // Every sprite file must be readable.
    for (const auto& res : ListFolder(roots_, "Sprite", {".svg", ".png"})) {
        auto file = engine::Resources::ResolveFile(res, {".svg", ".png"});
        // SVG files go through the full check; for the rest, the PNG signature is what counts.
        if (file && file->ends_with(".svg")) {
            // The game's own check: what it would refuse to draw is a fault here.
            const auto checked =
                engine::SvgCheck::Check(engine::Files::ReadBytes(*file).value_or(""));
            if (!checked.Ok()) Fault(*file, "", "", "sprite is refused: it " + checked.fault);
        } else if (!file || !SpriteReadable(*file)) {
            Fault(file ? *file : res, "", "", "sprite cannot be read");
        }
    }
}

void DataValidator::CheckSceneObjects() {
    // The objects and scene fields the code finds by name or path.
    std::vector<json> roots;
    for (const char* name : {"Scenes/Splash", "Scenes/Game"}) {
        auto file = engine::Resources::ResolveFile(name, {".json"});
        auto scene = file ? ReadJsonFile(*file) : std::nullopt;
        if (!scene || !scene->contains("objects") || !(*scene)["objects"].is_array()) continue;
        // Each scene is searched by itself, so an object of the start scene cannot satisfy a rule
        // of the play scene.
        roots.clear();
        // Expanded, because much of a scene may come from included files and the paths below run
        // through them.
        for (const auto& o : (*scene)["objects"]) roots.push_back(Expand(o, 0));
        const std::string sfile = std::string(name) + ".json";
        bool clientApp = false;
        for (const auto& r : roots)
            Walk(r, "", [&](const json& o, const std::string&) {
                clientApp = clientApp || Comp(o, "ClientApp");
            });
        if (!clientApp) Fault(sfile, "/objects", "", "no ClientApp: the game starts from it");
        // The start scene needs nothing but its ClientApp; the remaining rules belong to the play
        // scene.
        if (std::string(name) == "Scenes/Splash") continue;

        // The first part of the path picks a root object and Child follows the rest. The first
        // root of that name decides: a later one with the same name is not tried.
        auto find = [&](const std::string& path) -> const json* {
            auto parts = Split(path, '/');
            for (const auto& r : roots)
                if (Text(r, "name", "GameObject") == parts[0])
                    return parts.size() == 1 ? &r : Child(r, path.substr(parts[0].size() + 1));
            return nullptr;
        };
        auto need = [&](const std::string& path) {
            const json* o = find(path);
            if (!o) Fault(sfile, "/objects", "", "missing object '" + path + "'");
            return o;
        };
        auto needComp = [&](const std::string& path, const std::string& type) {
            if (const json* o = need(path))
                if (!Comp(*o, type)) Fault(sfile, "/objects", "", "'" + path + "' needs a " + type);
        };
        need("EventSystem");
        need("Canvas");
        needComp("game/bottom", "SpriteRenderer");
        if (const json* base = need("Canvas/BasePanel")) {
            const auto& ch = base->contains("children") ? (*base)["children"] : json::array();
            // The index matters as well as the name: "Panel" must be the third child, so adding or
            // moving a child before it breaks the rule.
            if (!ch.is_array() || ch.size() < 3 || Text(ch[2], "name", "") != "Panel")
                Fault(sfile, "/objects", "", "child 2 of 'Canvas/BasePanel' must be \"Panel\"");
            for (const char* n : {"FadeImage", "BackGround1", "BackGround2"})
                need(std::string("Canvas/BasePanel/") + n);
        }
        for (const char* n : {"MainMenuPanel",
                              "WeaponBarMenuPanel",
                              "AchimentMenuPanel",
                              "ContinuedLifeMenuPanel",
                              "DefeatedMenuPanel",
                              "SucceedMenuPanel",
                              "GameMenuPanel",
                              "SettingMenuPanel",
                              "JuiceLotteryMenuPanel",
                              "VipMenuPanel",
                              "SingInMenuPanel",
                              "NewAchimentShowPanel",
                              "TryWeaponMenuPanel",
                              "DailyLotteryMenuPanel",
                              "GoldAccountMenuPanel",
                              "GoldPanel",
                              "UILevel",
                              "WeaponLotteryPanel",
                              "GoldPanel/Coin",
                              "GoldPanel/Diamond",
                              "UILevel/LevelText",
                              "GameMenuPanel/GoBackButton"})
            need(std::string("Canvas/BasePanel/Panel/") + n);
        needComp("Canvas/BasePanel/Panel/UILevel/LevelProgressSlider", "Slider");
        bool camera = false, bonus = false, controller = false;
        for (const auto& r : roots)
            Walk(r, "", [&](const json& o, const std::string&) {
                if (Comp(o, "Camera")) camera = true;
                if (Text(o, "name", "") == "bonusLevel" && Comp(o, "BonusLevel")) bonus = true;
                // Both components have to be on the same object; two objects with one each do not
                // count.
                if (Comp(o, "GameManager") && Comp(o, "PieceManager")) controller = true;
                if (const json* j = Comp(o, "Juicer")) {
                    if (!Comp(o, "SpriteRenderer"))
                        Fault(sfile, "/objects", "",
                              "the juicer needs a sprite renderer (the bonus level swaps it)");
                    // An absent field or one that is no list counts as 0 and so fails the minimum.
                    auto count = [&](const char* f) {
                        return j->contains(f) && (*j)[f].is_array() ? (*j)[f].size() : 0;
                    };
                    // The list is indexed by fruit type, so types 0 to 16 need 17 entries.
                    if (count("juiceColors") < 17)
                        Fault(sfile, "/objects", "juiceColors",
                              "the juicer needs a colour for each fruit type 0 to 16");
                    if (count("bonusColors") < 3)
                        Fault(sfile, "/objects", "bonusColors",
                              "the juicer needs 3 bonus colours, one per grade");
                }
            });
        if (!camera) Fault(sfile, "/objects", "", "no Camera");
        if (!bonus) Fault(sfile, "/objects", "", "no object \"bonusLevel\" with a BonusLevel");
        if (!controller)
            Fault(sfile, "/objects", "", "no object with both GameManager and PieceManager");
    }
}

std::vector<engine::DataError> DataValidator::Run() {
    faults_.clear();
    faultLines_.clear();
    templates_.clear();
    spriteCache_.clear();
    usedPieces_.clear();
    pieceCentre_.reset();
    // The roots and the log sink are global, so both are remembered here and put back before
    // returning.
    auto oldRoots = engine::Resources::Roots();
    engine::Resources::SetRoots(roots_);
    // Loading broken data may write to the log. What matters comes back as faults, so the log is
    // muted while the checks run.
    auto oldSink = engine::Log::SetSink([](std::string_view) {});
    CheckLang();
    CheckAudio();
    // Comes before the levels and challenges, whose pieces need the boss split minimum.
    CheckGameConfig();
    CheckSkills();
    CheckFruits();
    CheckWeapons();
    CheckCatalog();
    CheckJuices();
    CheckLevels();
    CheckChallenges();
    // Can be decided only now, as CheckPiece sets the flag while levels and challenges are read.
    // Fruit 18 is not among the ids CheckFruits insists on.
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

// Prints one fault per line, or "data OK", and returns 0 for no faults and 1 otherwise, which
// suits a process exit code.
int RunDataValidation(std::ostream& out, const std::vector<std::string>& roots) {
    DataValidator v(roots);
    auto faults = v.Run();
    for (const auto& f : faults) out << f.ToString() << "\n";
    if (faults.empty()) out << "data OK\n";
    return faults.empty() ? 0 : 1;
}

}  // namespace tw
