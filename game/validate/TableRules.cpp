// The rules of each table, read through the game's own loaders.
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

namespace {

// Checks each config table against the rules of play and reports breaches through Fault, with a
// JSON pointer to the row. Table checks mostly load through LoadTable, which passes on loader
// errors and returns the kept rows by column; language, names and game config come from
// ConfigManager. Some checks leave results for others, so order matters: CheckAudio comes before
// CheckFruits and CheckWeapons, CheckSkills before CheckWeapons, and CheckFruits before
// CheckAchievements. CheckLevels and CheckChallenges need both CheckFruits and CheckGameConfig
// first, because CheckPiece reads their results.
const std::vector<std::string> kLanguages = {"en", "cn", "jp", "pt-br"};

// Two separate ranges: 14 to 100 is a gap, and 0 or below means no skill.
bool IsSkillId(int id) {
    return (id >= 1 && id <= 13) || (id >= 101 && id <= 107);
}

// A sound file the mixer can open: a RIFF/WAVE header with data, or an Ogg page.
bool SoundReadable(const std::string& file) {
    // A file that cannot be read becomes an empty head and fails the length test below.
    const std::string head = engine::Resources::ReadFile(file).value_or("").substr(0, 12);
    if (head.size() < 4) return false;
    if (head.compare(0, 4, "OggS") == 0) return true;
    // Bytes 4 to 7 hold the RIFF chunk size, which differs from file to file, so just the tags on
    // either side are compared.
    return head.size() == 12 && head.compare(0, 4, "RIFF") == 0 && head.compare(8, 4, "WAVE") == 0;
}

}  // namespace

// The rows the game's loader kept, by column name as in the file, so that the rules read like
// the table; each row remembers its place in the file for the faults' JSON pointers.
struct DataValidator::Table {
    std::string file;
    // One array per column, with one entry per kept row, so the same index means the same row in
    // every column.
    json cols = json::object();
    // Maps a kept row to its row in the file. If file row 1 was dropped, this holds 0, 2, 3 and
    // Path("id", 1) gives "/id/2".
    std::vector<size_t> fileRows;
    size_t rows = 0;

    // An unknown column or a row past the end yields one shared null, so the returned reference
    // stays valid and the typed readers below fall back to their defaults.
    const json& At(const std::string& col, size_t i) const {
        static const json none;
        return cols.contains(col) && i < cols[col].size() ? cols[col][i] : none;
    }
    // Reads 0 for a missing or non-integer value, so a misspelt column name in a rule shows up as
    // zeros, not as an error.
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
    // Takes the index among the kept rows, not the one in the file, and translates it. Rules
    // should pass their loop index unchanged.
    std::string Path(const std::string& col, size_t i) const {
        return "/" + col + "/" + std::to_string(i < fileRows.size() ? fileRows[i] : i);
    }
    // Row index of each key value (the loader has already left out repeated keys).
    std::map<int, size_t> Index(const std::string& col) const {
        std::map<int, size_t> out;
        for (size_t i = 0; i < rows; ++i) out.emplace(Int(col, i), i);
        return out;
    }
};

// Loads a table by its schema, turns the loader's errors into faults and copies the typed rows
// into columns. The result is empty only when no row survived and there were errors. A partly
// broken table is still checked on the rows that remain, and an empty one without errors comes
// back with 0 rows, so rules about missing ids still fire.
template <typename Row>
std::optional<DataValidator::Table> DataValidator::LoadTable(const TableSchema<Row>& schema) {
    engine::DataErrors errors;
    auto loaded = TableLoader::Load(schema, errors);
    for (const auto& e : errors.All()) Fault(e.file, e.path, e.key, e.message);
    // A table that gave nothing at all has said why; rules about its rows would only repeat it.
    if (loaded.empty() && !errors.Empty()) return std::nullopt;
    Table t;
    t.file = "Config/" + schema.table + ".json";
    // Creates the columns up front, so that they exist even when no row was loaded.
    for (const auto& column : schema.columns) t.cols[column.name] = json::array();
    for (const auto& r : loaded) {
        t.fileRows.push_back(r.row);
        for (const auto& column : schema.columns)
            std::visit(
                [&](auto field) {
                    // column.field is a variant of member pointers; the visit picks the one for
                    // this column and reads that member of the row.
                    const auto& v = r.value.*field;
                    // Colours are stored as null, since no rule here reads them. The entry is
                    // still needed to keep the column in step with the others.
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

void DataValidator::CheckAudio() {
    auto t = LoadTable(Tables::AudioList());
    if (!t) return;
    auto index = t->Index("id");
    for (size_t i = 0; i < t->rows; ++i) {
        // Recorded before the sound file is looked at, so a bad file is reported here and not
        // again by every fruit or weapon that uses the id.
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
    // These ids must exist whatever the other tables say. The list has gaps: 5 and 7 to 12 are not
    // required.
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
    // Leaves lang_ unset when nothing could be loaded, which keeps that case apart from a loaded
    // list that lacks a key.
    if (items.empty() && !errors.Empty()) return;
    lang_.emplace();
    for (const auto& item : items) {
        lang_->insert(item.key);
        for (const auto& l : kLanguages) {
            auto it = item.translations.find(l);
            // A language that is absent and one with an empty text are treated alike.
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
    // Knife counts by skill id. Ids not listed here have no fixed count; 1, 3 and 4 get a lower
    // limit further down.
    const std::map<int, int> counts = {{2, 3},  {7, 3},  {8, 2},  {9, 4},
                                       {10, 3}, {11, 2}, {12, 4}, {13, 2}};
    for (size_t i = 0; i < t->rows; ++i) {
        int id = t->Int("id", i);
        skillIds_.insert(id);
        // The id is already in skillIds_ at this point, so CheckWeapons has to ask IsSkillId as
        // well as look in the set.
        if (!IsSkillId(id))
            Fault(t->file, t->Path("id", i), "id",
                  "skill " + std::to_string(id) + " has no behaviour");
        int energy = t->Int("energy", i);
        bool gun = id >= 104 && id <= 106;
        if (gun && energy != 0)
            Fault(t->file, t->Path("energy", i), "energy",
                  "gun skills never charge: energy must be 0");
        // An unknown id has had its own fault above, so its energy is not judged as too low.
        if (!gun && IsSkillId(id) && energy <= 0)
            Fault(t->file, t->Path("energy", i), "energy", "energy must be above 0");
        if (energy > 8)
            Fault(t->file, t->Path("energy", i), "energy",
                  "more than 8 blocks do not fit the skill bar");
        double p = t->Num("param1", i);
        if (auto c = counts.find(id); c != counts.end() && static_cast<int>(p) != c->second)
            Fault(t->file, t->Path("param1", i), "param1",
                  "knife count must be " + std::to_string(c->second));
        // The limits differ: 0.5 is accepted for skill 1, but skills 3 and 4 need at least 1.
        if ((id == 1 && p <= 0) || ((id == 3 || id == 4) && p < 1))
            Fault(t->file, t->Path("param1", i), "param1", "param1 must be positive");
        NeedTranslation(t->Str("desc", i), t->file, t->Path("desc", i), "desc");
    }
}

void DataValidator::CheckFruits() {
    auto t = LoadTable(Tables::FruitList());
    if (!t) return;
    auto index = t->Index("id");
    // Ids 17 and 18 are valid below but may be absent, so the required range stops at 16.
    for (int id = 0; id <= 16; ++id)
        if (!index.count(id))
            Fault(t->file, "/id", "id",
                  "fruit " + std::to_string(id) + " is missing (the game reads 0 to 16)");
    std::map<std::string, int> byName;
    // Filled in a pass of its own, because a boss may name a fruit that stands later in the table.
    for (size_t i = 0; i < t->rows; ++i) byName[t->Str("name", i)] = t->Int("id", i);
    for (size_t i = 0; i < t->rows; ++i) {
        int id = t->Int("id", i);
        std::string name = t->Str("name", i);
        // Added even when the id is out of range, so pieces that use it do not repeat the fault
        // given here.
        fruitIds_.insert(id);
        if (id < 0 || id > 18) {
            Fault(t->file, t->Path("id", i), "id",
                  "fruit id " + std::to_string(id) + " is no FRUIT_TYPE");
            continue;
        }
        bool boss = t->Int("isboss", i) == 1;
        // Works both ways: a boss outside 11 to 13 and a type in 11 to 13 that is not marked as a
        // boss are both faults.
        if (boss != (id >= 11 && id <= 13))
            Fault(t->file, t->Path("isboss", i), "isboss", "only the types 11 to 13 are bosses");
        if (boss) {
            std::string split = t->Str("bosscreate", i);
            if (!byName.count(split))
                Fault(t->file, t->Path("bosscreate", i), "bosscreate",
                      "'" + split + "' is no fruit of the table");
            // An unknown split name is passed on with id -1, so its template is still looked at
            // after the fault above.
            CheckFruitTemplate(split, byName.count(split) ? byName[split] : -1, false, t->file,
                               t->Path("bosscreate", i), "bosscreate");
        }
        if (t->Num("scale", i) <= 0)
            Fault(t->file, t->Path("scale", i), "scale", "scale must be above 0");
        // Types 17 and 18 need just their template; effect, juice, sound and cut animation are not
        // checked for them.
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
        // The table writes the word "null" for no juice. Types 11 to 16 may use it, 0 to 10 may
        // not.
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
        // Types 0 to 10 have a second template: a fruit named "apple" also needs "fruit_apple".
        if (id <= 10)
            CheckFruitTemplate("fruit_" + name, id, true, t->file, t->Path("name", i), "name");
        if (!boss) CheckCutAnimation(name, t->file, t->Path("name", i), "name");
    }
}

// Checks the weapons one by one and counts them as it goes, then tests the counts that the draws,
// wheels and pager depend on. It needs audioIds_ from CheckAudio and skillIds_ from CheckSkills.
void DataValidator::CheckWeapons() {
    auto t = LoadTable(Tables::WeaponList());
    if (!t) return;
    auto index = t->Index("id");
    for (int id = 1; id <= 80; ++id)
        if (!index.count(id))
            Fault(t->file, "/id", "id",
                  "weapon " + std::to_string(id) + " is missing (ids 1 to 80 are drawn)");
    std::map<int, int> perType;
    std::set<int> legendSkills;
    int skilled = 0, normalFree = 0, rareFree = 0;
    for (size_t i = 0; i < t->rows; ++i) {
        int id = t->Int("id", i), type = t->Int("type", i), skill = t->Int("skill", i);
        std::string image = t->Str("image", i);
        // The second test caps the id at 16 times the type: type 2 reaches up to 32, so weapon 33
        // needs type 3 or higher. It is skipped for a type out of range, where the cap would mean
        // nothing.
        if (type < 1 || type > 5)
            Fault(t->file, t->Path("type", i), "type",
                  "weapon type must be 1 to 5 (6 and 7 break the pager)");
        else if (id > 16 * type)
            Fault(t->file, t->Path("type", i), "type",
                  "a type-" + std::to_string(type) + " weapon needs an id up to " +
                      std::to_string(16 * type));
        // Types out of range are counted too, which is how the map can grow past 5 entries for the
        // test below.
        ++perType[type];
        if ((id == 1 || id == 5) && type != 1)
            Fault(t->file, t->Path("type", i), "type", "weapons 1 and 5 must be NORMAL");
        if (skill > 0) {
            ++skilled;
            if (!IsSkillId(skill) || !skillIds_.count(skill))
                Fault(t->file, t->Path("skill", i), "skill",
                      "skill " + std::to_string(skill) + " is not in skill_list");
            if (skill > 100) legendSkills.insert(skill);
        }
        // Weapons 1 and 5 are left out, because the first normal draw needs another one besides
        // them.
        if (type == 1 && skill <= 0 && id != 1 && id != 5) ++normalFree;
        if (type == 2 && skill <= 0) ++rareFree;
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
        // For an image "dao_7" this asks for dao_7, dao_7_s and dao_7_l.
        for (const char* suffix : {"", "_s", "_l"})
            NeedSprite(image + suffix, t->file, t->Path("image", i), "image");
        // Skill 102 needs 11 more pictures, from _2 to _12, besides the plain one.
        if (skill == 102)
            for (int v = 2; v <= 12; ++v)
                NeedSprite(image + "_" + std::to_string(v), t->file, t->Path("image", i), "image");
    }
    if (perType.size() > 5)
        Fault(t->file, "/type", "type", "more than 5 weapon types (the pager has 5 pages)");
    for (auto [type, n] : perType)
        if (n > 17)
            Fault(t->file, "/type", "type",
                  "type " + std::to_string(type) + " has more than 17 weapons");
    if (!perType.count(4))
        Fault(t->file, "/type", "type", "no JUICE weapon (type 4): both wheels index its sheet");
    // Indexing with [] adds type 2 with a count of 0 if it is absent. That is harmless here, but
    // ahead of the size test above it would add an entry for a type that no row has.
    if (perType[2] < 3) Fault(t->file, "/type", "type", "rivals need at least 3 RARE weapons");
    if (normalFree < 1)
        Fault(t->file, "/skill", "skill",
              "the first normal draw needs a skill-less NORMAL weapon besides 1 and 5");
    if (rareFree < 1)
        Fault(t->file, "/skill", "skill", "the first rare draw needs a skill-less RARE weapon");
    if (skilled < 6)
        Fault(t->file, "/skill", "skill", "the last chance needs at least 6 weapons with a skill");
    // Goes through the legend ids one at a time, since a count alone would not tell which skill
    // has no weapon.
    for (int s = 101; s <= 107; ++s)
        if (!legendSkills.count(s))
            Fault(t->file, "/skill", "skill",
                  "no weapon carries the legend skill " + std::to_string(s));
    // Asked for by a fixed name, whatever the rows hold, so the fault has no row to point to.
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
        // Sheets 1 to 3 are tied to their ids. With orders unique and within 1 to 5, catalogues 4
        // and 5 can then only share out the orders 4 and 5.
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
        // Other values of ingame are not counted, and the range test keeps them from indexing
        // outside the array.
        if (k >= 0 && k <= 2) ++kinds[k];
        NeedSprite(t->Str("image", i), t->file, t->Path("image", i), "image");
    }
    if (kinds[0] < 4) Fault(t->file, "/ingame", "ingame", "at least 4 level-end juices (ingame 0)");
    if (kinds[1] < 1) Fault(t->file, "/ingame", "ingame", "at least 1 in-game juice (ingame 1)");
    // The bonus juices are counted, not matched to grades, so more than 3 also pass.
    if (kinds[2] < 3)
        Fault(t->file, "/ingame", "ingame", "3 bonus juices (ingame 2), one per grade");
}

// Reads levelend as two digits: 10 and up belong to the loop part, and the last digit is 0 for a
// row inside a level, 1 for its closing row and 2 for a bonus marker. It first finds where the
// fixed part ends, then checks the rows and their pieces, and at the end the shape of both parts.
void DataValidator::CheckLevels() {
    auto t = LoadTable(Tables::LevelList());
    if (!t) return;
    // The row count stands for "no fixed row found", so it must be ruled out before this is used
    // as an index.
    size_t lastFixed = t->rows;
    // Counts down with an unsigned index: the test comes before the decrement takes effect in the
    // body, so row 0 is visited and the loop then stops.
    for (size_t i = t->rows; i-- > 0;)
        if (t->Int("levelend", i) < 10) {
            lastFixed = i;
            break;
        }
    int fixedLevels = 0, loopLevels = 0;
    bool firstLevel = true;
    for (size_t i = 0; i < t->rows; ++i) {
        int end = t->Int("levelend", i), code = end % 10;
        if (end != 0 && end != 1 && end != 2 && end != 10 && end != 11 && end != 12)
            Fault(t->file, t->Path("levelend", i), "levelend", "levelend is 0, 1, 2, 10, 11 or 12");
        // With levelend 0, 1, 10, 11, 0, 1 the fixed part ends at row 5, so rows 2 and 3 are
        // reported.
        if (lastFixed != t->rows && i < lastFixed && end >= 10)
            Fault(t->file, t->Path("levelend", i), "levelend",
                  "a loop row before the end of the fixed part");
        // Levels are counted by their closing rows: 0, 0, 1 is one level of three rows.
        if (end == 1) ++fixedLevels;
        if (end == 11) ++loopLevels;
        if (firstLevel && end == 2)
            Fault(t->file, t->Path("levelend", i), "levelend",
                  "level 1 carries the tutorial: no bonus");
        // Cleared after the bonus test, so a 2 is refused up to the first closing row and allowed
        // from the next row on.
        if (end == 1) firstLevel = false;
        // The first half also catches a marker in the very last row, where there is no next row to
        // read.
        if (end == 12 && (i + 1 >= t->rows || t->Int("levelend", i + 1) != 10))
            Fault(t->file, t->Path("levelend", i), "levelend",
                  "a loop bonus marker must come right before a 10 row");
        // Bonus markers carry no pieces to check.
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
    // Relies on the order of the two tests: without a fixed row, lastFixed is past the end and
    // must not be read.
    if (lastFixed == t->rows || t->Int("levelend", lastFixed) != 1)
        Fault(t->file, "/levelend", "levelend", "the fixed part must end with a closing row (1)");
    if (fixedLevels < 15)
        Fault(t->file, "/levelend", "levelend",
              "fewer than 15 fixed levels (the challenge opens after 14)");
    if (loopLevels < 4) Fault(t->file, "/levelend", "levelend", "the loop needs at least 4 levels");
    // True when rows follow the fixed part. An absent loop is already reported by the count of
    // loop levels.
    if (lastFixed + 1 < t->rows) {
        int first = t->Int("levelend", lastFixed + 1);
        // A 12 is accepted as well, because the rule above makes it stand right before a 10.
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
    // Row 0 is the start when no later row is marked, so the search begins at row 1 and a mark on
    // row 0 changes nothing.
    size_t repeatStart = 0;
    for (size_t i = 1; i < t->rows; ++i)
        if (t->Int("repeat", i) == 1) {
            repeatStart = i;
            break;
        }
    // With 5 rows, a start at row 4 is refused and row 3 is the last one accepted. A single row
    // can never pass.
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
        // Position and id must agree, because the type lookups below go by position.
        if (id != static_cast<int>(i) + 1)
            Fault(t->file, t->Path("id", i), "id", "ids run from 1 in file order");
        if (t->Int("type", i) == 1) {
            int f = t->Int("fruit", i);
            // fruitIds_ can hold 17 and 18 as well, so the upper limit is tested separately.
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
    // Takes a 1-based achievement number and reads the row before it in 0-based terms. Numbers
    // outside the table give -1.
    auto type = [&](int id) {
        return id >= 1 && id <= static_cast<int>(t->rows) ? t->Int("type", id - 1) : -1;
    };
    if (t->rows < 28) Fault(t->file, "/id", "id", "achievement 28 (the default title) is missing");
    // Each of these numbers begins a new run of one type. For 15, the rows at index 14 and 13 are
    // compared, and equal types would join the two runs. Starts beyond the end of the table are
    // left out.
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
        // Days follow the row order, so a gap, a repeat or a swap is reported at the row where it
        // happens.
        if (date != static_cast<int>(i) + 1)
            Fault(t->file, t->Path("date", i), "date", "days run 1 to 7");
        bool currency = type == 1 || type == 2;
        if (date < 7 && !currency)
            Fault(t->file, t->Path("type", i), "type", "days 1 to 6 pay coins (1) or diamonds (2)");
        // Types 1 and 2 are the two currencies, so day 7 must have some other type. Its quantity
        // is not checked.
        if (date == 7 && currency)
            Fault(t->file, t->Path("type", i), "type", "day 7 gives a weapon");
        if (date < 7 && t->Int("quantity", i) <= 0)
            Fault(t->file, t->Path("quantity", i), "quantity", "a gift needs an amount");
    }
}

// Checks one prize table; the schema passed in decides which. Rows are grouped by troop, and the
// first row of a troop speaks for it: the weights and the weapon type are taken from there, while
// quantity and the type range are checked on every row.
void DataValidator::CheckLottery(const TableSchema<LotteryPrize>& schema) {
    auto t = LoadTable(schema);
    if (!t) return;
    std::map<int, size_t> firstRow;
    for (size_t i = 0; i < t->rows; ++i) {
        // emplace keeps the first row seen for a troop and ignores later ones.
        firstRow.emplace(t->Int("troop", i), i);
        if (t->Int("quantity", i) <= 0)
            Fault(t->file, t->Path("quantity", i), "quantity", "a prize needs an amount");
        int type = t->Int("type", i);
        if (type < 1 || type > 3) Fault(t->file, t->Path("type", i), "type", "type is 1, 2 or 3");
    }
    // The map is sorted by whole numbers, so 4 keys from 1 to 4 can only be 1, 2, 3 and 4. The
    // size is tested first, so an empty map is not read.
    if (firstRow.size() != 4 || firstRow.begin()->first != 1 || firstRow.rbegin()->first != 4)
        Fault(t->file, "/troop", "troop", "exactly 4 troops, numbered 1 to 4");
    int weaponTroops = 0;
    double four = 0;
    for (auto [troop, row] : firstRow) {
        if (t->Int("type", row) == 3) ++weaponTroops;
        four += t->Num("four_weight", row);
        double others = 0;
        // Sums the weights of the other troops. With weights 5, 0, 0, 0 the first troop has 0 left
        // to draw from and is reported, while the others each have 5.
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
    // Kept for CheckPiece, which multiplies it by the number of bosses. It is set even when the
    // config had errors, from the value the reader returned.
    bossSplitMin_ = config.boss_split_min.value;
    if (config.boss_split_min.value > config.boss_split_max.value)
        Fault("Config/game_config.json", "/boss_split_min", "value",
              "boss_split_min is above boss_split_max");
}

void DataValidator::CheckNames() {
    engine::DataErrors errors;
    const auto names = ConfigManager::LoadNames(&errors);
    for (const auto& e : errors.All()) Fault(e.file, e.path, e.key, e.message);
    // The set drops repeats, so 20 names with 13 different ones still fail.
    const std::set<std::string> distinct(names.names.begin(), names.names.end());
    if (distinct.size() < 14)
        Fault("Config/names.json", "/names", "names", "at least 14 distinct rival names");
}

}  // namespace tw
