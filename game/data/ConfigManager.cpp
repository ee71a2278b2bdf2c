/*
 * Loads the configuration tables when constructed and keeps a window of ready-built levels that
 * later fills extend. The level list comes first, since finding its loop part and filling the
 * window both read it. A level is built from consecutive rows, with pieces drawn at random from
 * the candidates of a row; past the opening rows, four looped levels take turns without end.
 * Faults met in the tables gather in one shared list, and the save record supplies the current
 * level and the equipped weapon.
 */
#include "game/data/ConfigManager.h"

#include <cstdlib>
#include <type_traits>

#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "game/app/frame/ResourceHelper.h"
#include "game/data/ConfigTable.h"
#include "game/data/LangTableReader.h"
#include "game/data/RandomSource.h"
#include "game/data/SaveManager.h"
#include "game/data/TableLoader.h"
#include "game/data/Tables.h"
#include "game/data/WEAPON_CATALOG.h"

namespace tw {
namespace {

// Empty parts are kept: "a,,b" gives three parts and an empty text gives one empty part, so the
// result is never empty and DrawPiece has something to pick. When no comma is left, the length
// runs past the end and substr cuts it there.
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

}  // namespace

// The first three calls must stay in this order: GetLastLevelPiece reads the rows LoadLevelList
// stored, and PreloadLevel needs the loop start and looped levels it finds.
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
    LoadLotteryTables();
    LoadChallengeList();
}

void ConfigManager::LoadLevelList(const std::string& name) {
    levelListName = name;
    levelJson = LevelJson{};
    for (auto& r : TableLoader::Load(Tables::LevelList(name.c_str()), faults)) {
        levelJson.id.push_back(r.value.id);
        levelJson.pieces.push_back(std::move(r.value.pieces));
        levelJson.levelend.push_back(r.value.levelend);
    }
}

void ConfigManager::LoadLevelConfigB() {
    LoadLevelList("level_list_b");
    // The window and loop data were built from the old rows. lastLevelIndex needs its own reset
    // because GetLastLevelPiece leaves it alone when no row qualifies.
    levelConfigs.clear();
    lastLevels.clear();
    lastLevelIndex = 0;
    GetLastLevelPiece();
    PreloadLevel(kWindowSize);
}

// The last digit is the row's role. Among the opening rows 1 closes a level, 2 marks a bonus and
// adds no piece, and 0 is a plain row. Values from 10 up mark the loop part, so 11 reads as 1.
// Giving -1 outside the list lets callers look one row before the start or past the end.
int ConfigManager::Code(int row) const {
    if (row < 0 || row >= static_cast<int>(levelJson.levelend.size())) return -1;
    return levelJson.levelend[static_cast<std::size_t>(row)] % 10;
}

std::string ConfigManager::DrawPiece(int row) const {
    const auto names = SplitComma(levelJson.pieces[static_cast<std::size_t>(row)]);
    const int pick = RandomSource::Get().Range(0, static_cast<int>(names.size()));
    return names[static_cast<std::size_t>(pick)];
}

// Scans back for a row below 10 whose successor then starts the loop part: with levelend 0, 1, 10,
// 11 that is row 2. A looped level starts at each 0 row whose predecessor is not 0, here row 2
// again.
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
        faults.Add("Config/" + levelListName + ".json", "/levelend", "levelend",
                   "the loop part holds " + std::to_string(lastLevels.size()) +
                       " levels, 4 are needed; no looped levels are made");
}

// Each fill reads the opening rows from the start, because the number of a level comes only from
// counting the rows that close one.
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
                // Levels below the player's, or already in the window, are read for the count but
                // not stored.
                if (open.id >= L && !levelConfigs.count(open.id)) {
                    const int id = open.id;
                    levelConfigs.emplace(id, std::move(open));
                    ++added;
                    resume = b;
                    // The next level is id + 1, and its slot (id + 1 - 1) mod 4 is id mod 4: after
                    // level 6 the looped levels go on at slot 2.
                    slot = id % kLoopedLevels;
                }
                open = LevelConfig{};
                open.id = b;
                open.type = 1;
            }
            if (added == limit) break;
        }
    }
    // Nothing came from the opening rows, so the fill goes on after the window's last level, or at
    // the player's level if the window is empty. Resuming at level 30 gives slot 29 mod 4 = 1.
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
            // lastLevels holds the first 0 row of a level, so a bonus row belonging to it is the
            // one just before.
            if (Code(r - 1) == 2) level.bonus = true;
            while (Code(r) == 0) {
                level.pieces.push_back(DrawPiece(r));
                ++r;
                // Overwritten at each step, so type ends as the code of the row that stops the
                // run. Past the end of the list Code gives -1, which stops it too.
                if (r < rows) level.type = Code(r);
            }
            levelConfigs.insert_or_assign(level.id, std::move(level));
            slot = (slot + 1) % kLoopedLevels;
        }
    }
    // Drops the lowest-numbered level: adding one to a full window makes 11, and this brings it
    // back to 10.
    if (static_cast<int>(levelConfigs.size()) > kWindowSize)
        levelConfigs.erase(levelConfigs.begin());
}

void ConfigManager::LoadWeaponCatalog() {
    weaponCatalogConfigs = TableLoader::LoadKeyed(Tables::WeaponCatalogTable(), faults);
}

void ConfigManager::LoadWeaponList() {
    for (auto& [id, w] : TableLoader::LoadKeyed(Tables::WeaponList(), faults))
        if (w.type != static_cast<int>(WEAPON_CATALOG::PACKAGE)) weaponConfigs.emplace(id, w);
    // Must follow the loop above. Package weapons are not in weaponConfigs, so an equipped one is
    // replaced as well.
    if (!weaponConfigs.count(saveManager->GetWeaponEquiped())) saveManager->SetWeaponEquiped(1);
}

void ConfigManager::LoadGameConfig() {
    gameConfig = ReadGameConfig(faults);
    ResourceHelper::levelFilesEnabled = gameConfig.ab_hotfix.value == 1;
}

GameConfig ConfigManager::ReadGameConfig(engine::DataErrors& faults) {
    GameConfig gameConfig;
    ConfigTable t("game_config", TableLoader::Text("game_config"), faults);
    // Reads one setting. A table that is no object returns silently, as the ConfigTable
    // constructor has already reported it. A missing desc is no fault; a bad value is reported and
    // the default stays.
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
            // An int setting goes through ToInt, which cuts 1.9 to 1 and refuses what does not fit
            // 32 bits; a double setting takes any JSON number.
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
    return gameConfig;
}

void ConfigManager::LoadJuiceList() {
    juiceConfigs = TableLoader::LoadKeyed(Tables::JuiceList(), faults);
}

void ConfigManager::LoadSkillList() {
    skillConfigs = TableLoader::LoadKeyed(Tables::SkillList(), faults);
}

// Appends without clearing, which fits its single call from the constructor. One index reads the
// same sound in all three vectors.
void ConfigManager::LoadAudioList() {
    for (auto& r : TableLoader::Load(Tables::AudioList(), faults)) {
        audioConfig.id.push_back(r.value.id);
        audioConfig.file.push_back(std::move(r.value.file));
        audioConfig.volume.push_back(r.value.volume);
    }
}

void ConfigManager::LoadFruitList() {
    fruitConfigs = TableLoader::LoadKeyed(Tables::FruitList(), faults);
}

void ConfigManager::LoadAchievementList() {
    for (auto& r : TableLoader::Load(Tables::AchievementList(), faults))
        achievementConfigs.push_back(std::move(r.value));
}

void ConfigManager::LoadSignConfig() {
    signConfigs = TableLoader::LoadKeyed(Tables::SignIn(), faults);
}

void ConfigManager::LoadLotteryTables() {
    juiceLotteryConfigs = TableLoader::LoadKeyed(Tables::JuiceLottery(), faults);
    dailyLotteryConfigs = TableLoader::LoadKeyed(Tables::DailyLottery(), faults);
}

void ConfigManager::LoadChallengeList() {
    for (auto& r : TableLoader::Load(Tables::ChallengeList(), faults)) {
        challengeJson.id.push_back(r.value.id);
        challengeJson.repeat.push_back(r.value.repeat);
        challengeJson.pieces.push_back(std::move(r.value.pieces));
    }
}

NameJson ConfigManager::LoadNames(engine::DataErrors* collect) {
    engine::DataErrors local;
    NameJson names;
    for (auto& r : TableLoader::Load(Tables::Names(), collect ? *collect : local))
        names.names.push_back(std::move(r.value.name));
    return names;
}

std::vector<LangItem> ConfigManager::LoadLang(engine::DataErrors* collect) {
    engine::DataErrors local;
    auto& errors = collect ? *collect : local;
    const std::string file = "Config/lang.json";
    const std::string text = TableLoader::Text("lang");
    if (text.empty()) {
        errors.Add(file, "", "", "missing or empty file");
        return {};
    }
    if (!engine::JsonNesting::Sane(text)) {
        errors.Add(
            file, "", "",
            "nests deeper than " + std::to_string(engine::JsonNesting::kSaneDepth) + " levels");
        return {};
    }
    // In file order: the order of the languages offered follows it.
    return LangTableReader::Read(text, file, errors);
}

}  // namespace tw
