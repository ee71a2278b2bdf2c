#include "game/data/ConfigManager.h"

#include <cstdlib>
#include <type_traits>

#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "game/app/ResourceHelper.h"
#include "game/data/ConfigTable.h"
#include "game/data/RandomSource.h"
#include "game/data/SaveManager.h"
#include "game/data/WEAPON_CATALOG.h"

namespace tw {
namespace {

std::vector<std::string> SplitComma(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto comma = text.find(',', start);
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

// Adds a row under its key; a key met twice keeps its first row.
template <typename T>
void AddKeyed(ConfigTable& table, const std::string& keyColumn, std::size_t row, int key, T record,
              std::map<int, T>& into) {
    if (!into.emplace(key, std::move(record)).second)
        table.Fault("/" + keyColumn + "/" + std::to_string(row), keyColumn,
                    std::to_string(key) + " appears twice; the first row is kept");
}

// "r,g,b" with 0-255 each; nothing when it is not three numbers.
bool ParseColor(const std::string& text, engine::Color& out) {
    const auto parts = SplitComma(text);
    if (parts.size() != 3) return false;
    float rgb[3];
    for (int i = 0; i < 3; ++i) {
        const std::string& p = parts[static_cast<std::size_t>(i)];
        char* end = nullptr;
        rgb[i] = std::strtof(p.c_str(), &end);
        if (end == p.c_str()) return false;
        while (*end == ' ') ++end;
        if (*end != '\0') return false;
    }
    out = engine::Color(rgb[0] / 255.f, rgb[1] / 255.f, rgb[2] / 255.f, 1.f);
    return true;
}

}  // namespace

ConfigManager::ConfigManager(SaveManager& saveManager_) : saveManager(&saveManager_) {
    LoadLevelList("level_list");
    GetLastLevelPiece();
    PreloadLevel(kWindowSize);
    LoadWeaponCatalog();
    LoadWeaponList();
    LoadGameConfig();
    LoadJuiceList();
    LoadSkillList();
    LoadAudioList();
    LoadFruitList();
    LoadAchievementList();
    LoadSignConfig();
    LoadLotteryConfig("juiceLottery_config", juiceLotteryConfigs);
    LoadLotteryConfig("dailyLottery_config", dailyLotteryConfigs);
    LoadChallengeList();
}

void ConfigManager::LoadLevelList(const std::string& name) {
    levelListName = name;
    ConfigTable t(name, ResourceHelper::LoadConfigString(name), faults);
    levelJson = LevelJson{};
    const std::size_t rows = t.Rows("id");
    for (std::size_t i = 0; i < rows; ++i) {
        int id = 0, levelend = 0;
        std::string pieces;
        bool ok = t.Read("id", i, id);
        ok &= t.Read("pieces", i, pieces);
        ok &= t.Read("levelend", i, levelend);
        if (!ok) continue;
        levelJson.id.push_back(id);
        levelJson.pieces.push_back(std::move(pieces));
        levelJson.levelend.push_back(levelend);
    }
}

void ConfigManager::LoadLevelConfigB() {
    LoadLevelList("level_list_b");
    levelConfigs.clear();
    lastLevels.clear();
    lastLevelIndex = 0;
    GetLastLevelPiece();
    PreloadLevel(kWindowSize);
}

int ConfigManager::Code(int row) const {
    if (row < 0 || row >= static_cast<int>(levelJson.levelend.size())) return -1;
    return levelJson.levelend[static_cast<std::size_t>(row)] % 10;
}

std::string ConfigManager::DrawPiece(int row) const {
    const auto names = SplitComma(levelJson.pieces[static_cast<std::size_t>(row)]);
    const int pick = RandomSource::Get().Range(0, static_cast<int>(names.size()));
    return names[static_cast<std::size_t>(pick)];
}

void ConfigManager::GetLastLevelPiece() {
    const int rows = static_cast<int>(levelJson.levelend.size());
    for (int i = rows - 1; i >= 1; --i) {
        if (levelJson.levelend[static_cast<std::size_t>(i - 1)] < 10) {
            lastLevelIndex = i;
            break;
        }
    }
    lastLevels.clear();
    for (int j = lastLevelIndex; j < rows; ++j)
        if (Code(j - 1) != 0 && Code(j) == 0) lastLevels.push_back(j);
    if (rows > 0 && static_cast<int>(lastLevels.size()) < kLoopedLevels)
        faults.Add(ResourceHelper::config_path + levelListName, "/levelend", "levelend",
                   "the loop part holds " + std::to_string(lastLevels.size()) +
                       " levels, 4 are needed; no looped levels are made");
}

void ConfigManager::PreloadLevel(int limit) {
    const int L = saveManager->playerData.level.GetValue();
    int added = 0, resume = 0, slot = -1;
    if (lastLevelIndex >= 1 && limit > 0) {
        LevelConfig open;
        open.id = 1;
        open.type = 1;
        int b = 1;
        for (int r = 0; r < lastLevelIndex; ++r) {
            const int c = Code(r);
            if (c == 2) {
                open.bonus = true;
            } else {
                if (c == 1) ++b;
                open.pieces.push_back(DrawPiece(r));
            }
            if (c == 1) {
                open.pieceindex = r;
                open.type = 1;
                if (open.id >= L && !levelConfigs.count(open.id)) {
                    const int id = open.id;
                    levelConfigs.emplace(id, std::move(open));
                    ++added;
                    resume = b;
                    slot = id % kLoopedLevels;
                }
                open = LevelConfig{};
                open.id = b;
                open.type = 1;
            }
            if (added == limit) break;
        }
    }
    if (resume == 0) resume = levelConfigs.empty() ? L : levelConfigs.rbegin()->first + 1;
    // Level n plays looped level (n - 1) mod 4 wherever the fill resumes, so that the four take
    // turns across fills too (resuming after the window's last level, the slot follows that
    // level rather than the player's current one).
    if (slot == -1) slot = ((resume - 1) % kLoopedLevels + kLoopedLevels) % kLoopedLevels;
    if (static_cast<int>(lastLevels.size()) >= kLoopedLevels) {
        const int rows = static_cast<int>(levelJson.levelend.size());
        for (int k = 0; k < limit - added; ++k) {
            LevelConfig level;
            level.id = resume + k;
            int r = lastLevels[static_cast<std::size_t>(slot)];
            if (Code(r - 1) == 2) level.bonus = true;
            while (Code(r) == 0) {
                level.pieces.push_back(DrawPiece(r));
                ++r;
                if (r < rows) level.type = Code(r);
            }
            levelConfigs.insert_or_assign(level.id, std::move(level));
            slot = (slot + 1) % kLoopedLevels;
        }
    }
    if (static_cast<int>(levelConfigs.size()) > kWindowSize)
        levelConfigs.erase(levelConfigs.begin());
}

void ConfigManager::LoadWeaponCatalog() {
    ConfigTable t("weapon_catalog", ResourceHelper::LoadConfigString("weapon_catalog"), faults);
    const std::size_t rows = t.Rows("id");
    for (std::size_t i = 0; i < rows; ++i) {
        WeaponCatalog w;
        bool ok = t.Read("id", i, w.id);
        ok &= t.Read("type", i, w.type);
        ok &= t.Read("price", i, w.price);
        ok &= t.Read("desc", i, w.desc);
        ok &= t.Read("order", i, w.order);
        if (ok) AddKeyed(t, "id", i, w.id, std::move(w), weaponCatalogConfigs);
    }
}

void ConfigManager::LoadWeaponList() {
    ConfigTable t("weapon_list", ResourceHelper::LoadConfigString("weapon_list"), faults);
    const std::size_t rows = t.Rows("id");
    for (std::size_t i = 0; i < rows; ++i) {
        WeaponConfig w;
        bool ok = t.Read("id", i, w.id);
        ok &= t.Read("type", i, w.type);
        ok &= t.Read("image", i, w.image);
        ok &= t.Read("skill", i, w.skill);
        ok &= t.Read("adunlock", i, w.adunlock);
        ok &= t.Read("desc", i, w.desc);
        ok &= t.Read("audio", i, w.audio);
        ok &= t.Read("score", i, w.score);
        if (!ok || w.type == static_cast<int>(WEAPON_CATALOG::PACKAGE)) continue;
        AddKeyed(t, "id", i, w.id, std::move(w), weaponConfigs);
    }
    if (!weaponConfigs.count(saveManager->GetWeaponEquiped())) saveManager->SetWeaponEquiped(1);
}

void ConfigManager::LoadGameConfig() {
    ConfigTable t("game_config", ResourceHelper::LoadConfigString("game_config"), faults);
    auto field = [&t](const char* key, auto& into) {
        if (!t.IsObject()) return;
        const auto& j = t.Json();
        auto it = j.find(key);
        if (it == j.end() || !it->is_object()) {
            t.Fault("/" + std::string(key), key,
                    it == j.end() ? "missing setting" : "not a {desc, value} object");
            return;
        }
        if (auto d = it->find("desc"); d != it->end() && d->is_string())
            into.desc = d->template get<std::string>();
        auto v = it->find("value");
        bool ok = v != it->end();
        if (ok) {
            if constexpr (std::is_same_v<std::decay_t<decltype(into.value)>, int>)
                ok = ConfigTable::ToInt(*v, into.value);
            else if ((ok = v->is_number()))
                into.value = v->template get<double>();
        }
        if (!ok)
            t.Fault("/" + std::string(key) + "/value", key, "value is missing or not a number");
    };
    field("knife_create_delay", gameConfig.knife_create_delay);
    field("boss_split_min", gameConfig.boss_split_min);
    field("boss_split_max", gameConfig.boss_split_max);
    field("vip_open", gameConfig.vip_open);
    field("pigbank_default", gameConfig.pigbank_default);
    field("ab_hotfix", gameConfig.ab_hotfix);
    field("video_coin", gameConfig.video_coin);
    ResourceHelper::levelFilesEnabled = gameConfig.ab_hotfix.value == 1;
}

void ConfigManager::LoadJuiceList() {
    ConfigTable t("juice_list", ResourceHelper::LoadConfigString("juice_list"), faults);
    const std::size_t rows = t.Rows("id");
    for (std::size_t i = 0; i < rows; ++i) {
        JuiceConfig j;
        bool ok = t.Read("id", i, j.id);
        ok &= t.Read("image", i, j.image);
        ok &= t.Read("ingame", i, j.ingame);
        if (ok) AddKeyed(t, "id", i, j.id, std::move(j), juiceConfigs);
    }
}

void ConfigManager::LoadSkillList() {
    ConfigTable t("skill_list", ResourceHelper::LoadConfigString("skill_list"), faults);
    const std::size_t rows = t.Rows("id");
    for (std::size_t i = 0; i < rows; ++i) {
        SkillConfig s;
        bool ok = t.Read("id", i, s.id);
        ok &= t.Read("energy", i, s.energy);
        ok &= t.Read("param1", i, s.param1);
        ok &= t.Read("desc", i, s.desc);
        if (ok) AddKeyed(t, "id", i, s.id, std::move(s), skillConfigs);
    }
}

void ConfigManager::LoadAudioList() {
    ConfigTable t("audio_list", ResourceHelper::LoadConfigString("audio_list"), faults);
    const std::size_t rows = t.Rows("id");
    for (std::size_t i = 0; i < rows; ++i) {
        int id = 0;
        std::string file;
        float volume = 0;
        bool ok = t.Read("id", i, id);
        ok &= t.Read("file", i, file);
        ok &= t.Read("volume", i, volume);
        if (!ok) continue;
        audioConfig.id.push_back(id);
        audioConfig.file.push_back(std::move(file));
        audioConfig.volume.push_back(volume);
    }
}

void ConfigManager::LoadFruitList() {
    ConfigTable t("fruit_list", ResourceHelper::LoadConfigString("fruit_list"), faults);
    const std::size_t rows = t.Rows("id");
    for (std::size_t i = 0; i < rows; ++i) {
        FruitConfig f;
        bool ok = t.Read("id", i, f.id);
        ok &= t.Read("name", i, f.name);
        ok &= t.Read("isboss", i, f.isboss);
        ok &= t.Read("bosscreate", i, f.bosscreate);
        ok &= t.Read("effect", i, f.effect);
        ok &= t.Read("preload", i, f.preload);
        ok &= t.Read("audio", i, f.audio);
        ok &= t.Read("scale", i, f.scale);
        ok &= t.Read("juice", i, f.juice);
        if (ok) AddKeyed(t, "id", i, f.id, std::move(f), fruitConfigs);
    }
}

void ConfigManager::LoadAchievementList() {
    ConfigTable t("achievement_list", ResourceHelper::LoadConfigString("achievement_list"), faults);
    const std::size_t rows = t.Rows("id");
    bool colorReported = false;
    for (std::size_t i = 0; i < rows; ++i) {
        AchievementConfig a;
        std::string color;
        bool ok = t.Read("id", i, a.id);
        ok &= t.Read("type", i, a.type);
        ok &= t.Read("fruit", i, a.fruit);
        ok &= t.Read("target", i, a.target);
        ok &= t.Read("diamond", i, a.diamond);
        ok &= t.Read("displaygroup", i, a.displaygroup);
        ok &= t.Read("equipgroup", i, a.equipgroup);
        ok &= t.Read("name", i, a.name);
        ok &= t.Read("frontcolor", i, color);
        ok &= t.Read("desc", i, a.desc);
        if (!ok) continue;
        // A colour that does not read leaves the title white rather than losing the tier.
        if (!ParseColor(color, a.frontcolor) && !colorReported) {
            colorReported = true;
            t.Fault("/frontcolor/" + std::to_string(i), "frontcolor",
                    "\"" + color + "\" is not three comma-separated numbers; white is used");
        }
        achievementConfigs.push_back(std::move(a));
    }
}

void ConfigManager::LoadSignConfig() {
    ConfigTable t("sign_config", ResourceHelper::LoadConfigString("sign_config"), faults);
    const std::size_t rows = t.Rows("date");
    for (std::size_t i = 0; i < rows; ++i) {
        SignConfig s;
        bool ok = t.Read("date", i, s.date);
        ok &= t.Read("type", i, s.type);
        ok &= t.Read("quantity", i, s.quantity);
        if (ok) AddKeyed(t, "date", i, s.date, s, signConfigs);
    }
}

template <typename T>
void ConfigManager::LoadLotteryConfig(const std::string& name, std::map<int, T>& into) {
    ConfigTable t(name, ResourceHelper::LoadConfigString(name), faults);
    const std::size_t rows = t.Rows("id");
    for (std::size_t i = 0; i < rows; ++i) {
        T l;
        bool ok = t.Read("id", i, l.id);
        ok &= t.Read("type", i, l.type);
        ok &= t.Read("quantity", i, l.quantity);
        ok &= t.Read("four_weight", i, l.four_weight);
        ok &= t.Read("three_weight", i, l.three_weight);
        ok &= t.Read("troop", i, l.troop);
        if (ok) AddKeyed(t, "id", i, l.id, l, into);
    }
}

void ConfigManager::LoadChallengeList() {
    ConfigTable t("challenge_list", ResourceHelper::LoadConfigString("challenge_list"), faults);
    const std::size_t rows = t.Rows("id");
    for (std::size_t i = 0; i < rows; ++i) {
        int id = 0, repeat = 0;
        std::string pieces;
        bool ok = t.Read("id", i, id);
        ok &= t.Read("repeat", i, repeat);
        ok &= t.Read("pieces", i, pieces);
        if (!ok) continue;
        challengeJson.id.push_back(id);
        challengeJson.repeat.push_back(repeat);
        challengeJson.pieces.push_back(std::move(pieces));
    }
}

NameJson ConfigManager::LoadNames(engine::DataErrors* collect) {
    engine::DataErrors local;
    auto& errors = collect ? *collect : local;
    ConfigTable t("names", ResourceHelper::LoadConfigString("names"), errors);
    NameJson names;
    const std::size_t rows = t.Rows("names");
    for (std::size_t i = 0; i < rows; ++i) {
        std::string name;
        if (t.Read("names", i, name)) names.names.push_back(std::move(name));
    }
    return names;
}

std::vector<LangItem> ConfigManager::LoadLang(engine::DataErrors* collect) {
    engine::DataErrors local;
    auto& errors = collect ? *collect : local;
    const std::string file = ResourceHelper::config_path + "lang";
    const std::string text = ResourceHelper::LoadConfigString("lang");
    std::vector<LangItem> items;
    if (text.empty()) {
        errors.Add(file, "", "", "missing or empty file");
        return items;
    }
    // Ordered, so that keys keep their file order.
    if (!engine::JsonNesting::Sane(text)) {
        errors.Add(
            file, "", "",
            "nests deeper than " + std::to_string(engine::JsonNesting::kSaneDepth) + " levels");
        return items;
    }
    auto j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        errors.Add(file, "", "", j.is_discarded() ? "not valid JSON" : "not a JSON object");
        return items;
    }
    for (const auto& [key, languages] : j.items()) {
        if (!languages.is_object()) {
            errors.Add(file, "/" + key, key, "not an object of language texts; left out");
            continue;
        }
        LangItem item;
        item.key = key;
        for (const auto& [code, value] : languages.items())
            item.translations[code] = value.is_string() ? value.get<std::string>() : value.dump();
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace tw
