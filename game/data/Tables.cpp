/*
 * Describes the game's configuration tables as data, so that one generic loader can read them all.
 * Each accessor builds its schema on the first call and returns a reference to that same constant
 * object from then on. A schema ties column names in the file to fields of the row type, and
 * TableLoader reads each cell through the field pointer. In the keyed tables the key has to be the
 * first column and an int field, because the loader takes the key from there.
 */
#include "game/data/Tables.h"

#include <string>

namespace tw {

// Chooses between two level tables of the same shape. The name must not be null, as a std::string
// is made from it.
const TableSchema<LevelRow>& Tables::LevelList(const char* name) {
    static const TableSchema<LevelRow> a{"level_list",
                                         "id",
                                         false,
                                         {
                                             {"id", &LevelRow::id},
                                             {"pieces", &LevelRow::pieces},
                                             {"levelend", &LevelRow::levelend},
                                         }};
    // Copies the first schema and changes only the table name, so a column added to a reaches
    // both. It has to be initialised after a, which it reads.
    static const TableSchema<LevelRow> b = [] {
        auto s = a;
        s.table = "level_list_b";
        return s;
    }();
    // Only the exact name "level_list_b" selects the second table; any other name falls back to
    // "level_list".
    return std::string(name) == b.table ? b : a;
}

// Keyed by id: when two rows have the same id, the loader reports the second and keeps the first.
// The order of the columns after id is free, since cells are found by column name.
const TableSchema<WeaponCatalog>& Tables::WeaponCatalogTable() {
    static const TableSchema<WeaponCatalog> s{"weapon_catalog",
                                              "id",
                                              true,
                                              {
                                                  {"id", &WeaponCatalog::id},
                                                  {"type", &WeaponCatalog::type},
                                                  {"price", &WeaponCatalog::price},
                                                  {"desc", &WeaponCatalog::desc},
                                                  {"order", &WeaponCatalog::order},
                                              }};
    return s;
}

// A row is kept only if all eight cells read, so one bad cell leaves out the whole weapon and not
// just that value.
const TableSchema<WeaponConfig>& Tables::WeaponList() {
    static const TableSchema<WeaponConfig> s{"weapon_list",
                                             "id",
                                             true,
                                             {
                                                 {"id", &WeaponConfig::id},
                                                 {"type", &WeaponConfig::type},
                                                 {"image", &WeaponConfig::image},
                                                 {"skill", &WeaponConfig::skill},
                                                 {"adunlock", &WeaponConfig::adunlock},
                                                 {"desc", &WeaponConfig::desc},
                                                 {"audio", &WeaponConfig::audio},
                                                 {"score", &WeaponConfig::score},
                                             }};
    return s;
}

// The length of the "id" column sets how many rows are read, here as in the other tables counted
// by id.
const TableSchema<JuiceConfig>& Tables::JuiceList() {
    static const TableSchema<JuiceConfig> s{"juice_list",
                                            "id",
                                            true,
                                            {
                                                {"id", &JuiceConfig::id},
                                                {"image", &JuiceConfig::image},
                                                {"ingame", &JuiceConfig::ingame},
                                            }};
    return s;
}

// The field types decide how cells read: energy is an int and needs a whole number, while param1
// is a float and may hold a fraction.
const TableSchema<SkillConfig>& Tables::SkillList() {
    static const TableSchema<SkillConfig> s{"skill_list",
                                            "id",
                                            true,
                                            {
                                                {"id", &SkillConfig::id},
                                                {"energy", &SkillConfig::energy},
                                                {"param1", &SkillConfig::param1},
                                                {"desc", &SkillConfig::desc},
                                            }};
    return s;
}

// Not keyed, so rows that share an id are all kept in file order: ids 4, 4, 7 load as three rows
// without a fault.
const TableSchema<AudioRow>& Tables::AudioList() {
    static const TableSchema<AudioRow> s{"audio_list",
                                         "id",
                                         false,
                                         {
                                             {"id", &AudioRow::id},
                                             {"file", &AudioRow::file},
                                             {"volume", &AudioRow::volume},
                                         }};
    return s;
}

// Keyed, so of the ids 3, 3, 8 the loader returns two rows, the first 3 and the 8.
const TableSchema<FruitConfig>& Tables::FruitList() {
    static const TableSchema<FruitConfig> s{"fruit_list",
                                            "id",
                                            true,
                                            {
                                                {"id", &FruitConfig::id},
                                                {"name", &FruitConfig::name},
                                                {"isboss", &FruitConfig::isboss},
                                                {"bosscreate", &FruitConfig::bosscreate},
                                                {"effect", &FruitConfig::effect},
                                                {"preload", &FruitConfig::preload},
                                                {"audio", &FruitConfig::audio},
                                                {"scale", &FruitConfig::scale},
                                                {"juice", &FruitConfig::juice},
                                            }};
    return s;
}

// Not keyed: a repeated id is neither reported nor dropped by the loader, so code that looks rows
// up by id has to allow for several.
const TableSchema<AchievementConfig>& Tables::AchievementList() {
    static const TableSchema<AchievementConfig> s{
        "achievement_list",
        "id",
        false,
        {
            {"id", &AchievementConfig::id},
            {"type", &AchievementConfig::type},
            {"fruit", &AchievementConfig::fruit},
            {"target", &AchievementConfig::target},
            {"diamond", &AchievementConfig::diamond},
            {"displaygroup", &AchievementConfig::displaygroup},
            {"equipgroup", &AchievementConfig::equipgroup},
            {"name", &AchievementConfig::name},
            {"frontcolor", &AchievementConfig::frontcolor},
            {"desc", &AchievementConfig::desc},
        }};
    return s;
}

// The key here is "date", not "id". With dates 1, 2, 2 the third row is left out and the fault
// points to "/date/2", the row's index counted from 0.
const TableSchema<SignConfig>& Tables::SignIn() {
    static const TableSchema<SignConfig> s{"sign_config",
                                           "date",
                                           true,
                                           {
                                               {"date", &SignConfig::date},
                                               {"type", &SignConfig::type},
                                               {"quantity", &SignConfig::quantity},
                                           }};
    return s;
}

namespace {
// Both lottery tables share this column list, so their rows have the same shape and a column added
// here is expected in both files. Returns by value; each caller keeps its own copy.
TableSchema<LotteryPrize> LotterySchema(const char* table) {
    return {table,
            "id",
            true,
            {
                {"id", &LotteryPrize::id},
                {"type", &LotteryPrize::type},
                {"quantity", &LotteryPrize::quantity},
                {"four_weight", &LotteryPrize::four_weight},
                {"three_weight", &LotteryPrize::three_weight},
                {"troop", &LotteryPrize::troop},
            }};
}
}  // namespace

// The schema is held in a static because callers get a reference, which has to outlive the call.
const TableSchema<LotteryPrize>& Tables::JuiceLottery() {
    static const auto s = LotterySchema("juiceLottery_config");
    return s;
}

// Differs from JuiceLottery only in the table it names, and so in the file that is read.
const TableSchema<LotteryPrize>& Tables::DailyLottery() {
    static const auto s = LotterySchema("dailyLottery_config");
    return s;
}

// Not keyed, so several rows may carry the same id and all of them load.
const TableSchema<ChallengeRow>& Tables::ChallengeList() {
    static const TableSchema<ChallengeRow> s{"challenge_list",
                                             "id",
                                             false,
                                             {
                                                 {"id", &ChallengeRow::id},
                                                 {"repeat", &ChallengeRow::repeat},
                                                 {"pieces", &ChallengeRow::pieces},
                                             }};
    return s;
}

// A table of a single column, which both counts the rows and fills NameRow::name. As it is not
// keyed, the loader does not need an int in first place, and a name that occurs twice is kept
// twice.
const TableSchema<NameRow>& Tables::Names() {
    static const TableSchema<NameRow> s{"names", "names", false, {{"names", &NameRow::name}}};
    return s;
}

}  // namespace tw
