/*
 * Answers shop questions from the config tables and the save record, which it looks up through
 * Global on each call. When a manager or a table row is absent, the lookups fall back to a neutral
 * value such as 0, null or an empty text. CanAfford builds on Price, while ChooseDraw and the text
 * helpers build on Weapon.
 */
#include "game/rewards/WeaponShop.h"

#include "engine/core/Random.h"
#include "game/app/Global.h"
#include "game/app/LangManager.h"
#include "game/app/TimeIntercept.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"
#include "game/screens/UIPanelSwitch.h"

namespace tw {

SaveManager* WeaponShop::Save() {
    return Global::Exists() ? Global::Singleton().saveManager.get() : nullptr;
}

ConfigManager* WeaponShop::Config() {
    return Global::Exists() ? Global::Singleton().configManager.get() : nullptr;
}

int WeaponShop::Price(int catalogId) {
    ConfigManager* cm = Config();
    if (!cm) return 0;
    auto it = cm->weaponCatalogConfigs.find(catalogId);
    return it == cm->weaponCatalogConfigs.end() ? 0 : it->second.price;
}

bool WeaponShop::CanAfford(int catalogId) {
    SaveManager* save = Save();
    if (!save) return false;
    const int held = catalogId == kLegendSheet ? save->GetDiamond() : save->GetCoin();
    return held >= Price(catalogId);
}

bool WeaponShop::IsFreeDrawAvailable() {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    SaveManager* save = Save();
    const bool vip = (ps && ps->isVip) || (save && save->IsVIP());
    if (!vip) return false;
    TimeIntercept* ti = ps ? ps->TI.Get() : nullptr;
    if (!ti) return false;
    // The save manager is handed over before the check runs, and the answer is then read from the
    // isFreeLottery field.
    if (!ti->saveManager) ti->saveManager = save;
    ti->IsFreeLottery();
    return ti->isFreeLottery;
}

int WeaponShop::ChooseDraw(const std::vector<int>& locked, int sheetType, int lotteryCount,
                           engine::Random& rand) {
    if (locked.empty()) return 0;
    std::vector<int> pool;
    // The pool stays empty on other sheets, on later draws, or when each locked weapon has a
    // skill; the full list then replaces it. With 4, 7 and 9 locked and only 7 without a skill, a
    // first normal draw gives 7.
    if ((sheetType == kNormalSheet || sheetType == kRareSheet) && lotteryCount == 1)
        for (int id : locked)
            if (const WeaponConfig* w = Weapon(id); w && w->skill <= 0) pool.push_back(id);
    if (pool.empty()) pool = locked;
    return pool[static_cast<std::size_t>(rand.Range(0, static_cast<int>(pool.size())))];
}

const WeaponConfig* WeaponShop::Weapon(int id) {
    ConfigManager* cm = Config();
    if (!cm) return nullptr;
    auto it = cm->weaponConfigs.find(id);
    return it == cm->weaponConfigs.end() ? nullptr : &it->second;
}

namespace {

std::string Translate(const std::string& key) {
    LangManager* lang = Global::Exists() ? Global::Singleton().langManager.get() : nullptr;
    // Without a language manager the key itself is shown.
    return lang ? lang->GetTranslation(key) : key;
}

}  // namespace

std::string WeaponShop::WeaponName(int id) {
    const WeaponConfig* w = Weapon(id);
    return w ? Translate(w->desc) : "";
}

std::string WeaponShop::SkillText(int id) {
    const WeaponConfig* w = Weapon(id);
    ConfigManager* cm = Config();
    if (!w || w->skill <= 0 || !cm) return "";
    auto it = cm->skillConfigs.find(w->skill);
    return it == cm->skillConfigs.end() ? "" : Translate(it->second.desc);
}

}  // namespace tw
