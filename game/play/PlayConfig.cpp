/*
 * Gives play code static access to the config tables, the save record, audio, analytics and the
 * currency fly-ins, so callers need not test whether a manager exists. Managers are asked afresh
 * on every call and nothing is cached here. Lookups by id go through FindIn, and the fruit getters
 * build on Fruit, so an absent manager and an absent row end in the same neutral value. The action
 * methods do nothing when their target is absent.
 */
#include "game/play/PlayConfig.h"

#include "engine/core/Runtime.h"
#include "game/app/AudioManager.h"
#include "game/app/Global.h"
#include "game/app/Managers.h"
#include "game/app/frame/VIBRATE_TYPE.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"
#include "game/play/CurrencyFlights.h"
#include "game/services/SocialAndStats.h"

namespace tw {

namespace {
// Uses find so that an unknown id gives null and adds no row. The pointer refers into the map
// itself, so it holds only while that row stays in the table.
template <typename M>
const typename M::mapped_type* FindIn(const M& map, int key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}
}  // namespace

PlayerData* PlayConfig::Player() {
    SaveManager* s = Managers::Save();
    return s ? &s->playerData : nullptr;
}

const FruitConfig* PlayConfig::Fruit(int id) {
    ConfigManager* c = Managers::Config();
    return c ? FindIn(c->fruitConfigs, id) : nullptr;
}

const WeaponConfig* PlayConfig::Weapon(int id) {
    ConfigManager* c = Managers::Config();
    return c ? FindIn(c->weaponConfigs, id) : nullptr;
}

const SkillConfig* PlayConfig::SkillRecord(int id) {
    ConfigManager* c = Managers::Config();
    return c ? FindIn(c->skillConfigs, id) : nullptr;
}

const LevelConfig* PlayConfig::Level(int level) {
    ConfigManager* c = Managers::Config();
    return c ? FindIn(c->levelConfigs, level) : nullptr;
}

int PlayConfig::GameLife() {
    ConfigManager* c = Managers::Config();
    return c ? c->gameLife : 1;
}

float PlayConfig::KnifeCreateDelay() {
    ConfigManager* c = Managers::Config();
    return c ? static_cast<float>(c->gameConfig.knife_create_delay.value) : 0.1f;
}

// The fallbacks, 2 here and 3 in BossSplitMax, form a valid range together; values from the config
// are passed on without comparing the two.
int PlayConfig::BossSplitMin() {
    ConfigManager* c = Managers::Config();
    return c ? c->gameConfig.boss_split_min.value : 2;
}

int PlayConfig::BossSplitMax() {
    ConfigManager* c = Managers::Config();
    return c ? c->gameConfig.boss_split_max.value : 3;
}

int PlayConfig::EquippedWeapon() {
    SaveManager* s = Managers::Save();
    return s ? s->GetWeaponEquiped() : 1;
}

int PlayConfig::CurrentLevel() {
    PlayerData* p = Player();
    return p ? p->level.GetValue() : 1;
}

float PlayConfig::FruitScale(int type) {
    const FruitConfig* f = Fruit(type);
    return f ? f->scale : 1.f;
}

std::string PlayConfig::FruitName(int type) {
    const FruitConfig* f = Fruit(type);
    return f ? f->name : "";
}

const std::string& PlayConfig::FruitEffect(int type) {
    // Static because the method returns a reference: a local empty string would be gone by the
    // time the caller read it.
    static const std::string none;
    const FruitConfig* f = Fruit(type);
    return f ? f->effect : none;
}

bool PlayConfig::FruitIsBoss(int type) {
    const FruitConfig* f = Fruit(type);
    // Only the exact value 1 marks a boss; an absent row or another number does not.
    return f && f->isboss == 1;
}

std::string PlayConfig::FruitBossCreate(int type) {
    const FruitConfig* f = Fruit(type);
    return f ? f->bosscreate : "";
}

int PlayConfig::FruitAudio(int type) {
    const FruitConfig* f = Fruit(type);
    return f ? f->audio : 0;
}

void PlayConfig::PlaySFX(int sfx) {
    if (AudioManager* a = Managers::Audio()) a->PlaySFX(sfx);
}

void PlayConfig::VibrateFruitCut() {
    if (AudioManager* a = Managers::Audio()) a->Vibrate(VIBRATE_TYPE::FRUIT_CUT);
}

void PlayConfig::ReportFirstKnife() {
    if (SocialAndStats* s = Managers::Stats()) s->OnFirstKnife();
}

void PlayConfig::ReportFirstKnifeMiss() {
    if (SocialAndStats* s = Managers::Stats()) s->OnFirstKnifeMiss();
}

void PlayConfig::ReportRecordStartTime(int kind) {
    // The kind is narrowed to a flag: 0 reports false, 1 or 2 reports true.
    if (SocialAndStats* s = Managers::Stats()) s->OnRecordStartTime(kind != 0);
}

void PlayConfig::ReportEnterMainMenu() {
    if (SocialAndStats* s = Managers::Stats()) s->OnEnterMainMenu();
}

void PlayConfig::ReportEnterGame() {
    if (SocialAndStats* s = Managers::Stats()) s->OnEnterGame();
}

void PlayConfig::CoinProdution(int count, const engine::Vector3& from) {
    // The hook may be unset, and then the fly-in is skipped.
    if (CurrencyFlights::coins) CurrencyFlights::coins(count, from);
}

void PlayConfig::DiamondProdution(int count, const engine::Vector3& from) {
    if (CurrencyFlights::diamonds) CurrencyFlights::diamonds(count, from);
}

}  // namespace tw
