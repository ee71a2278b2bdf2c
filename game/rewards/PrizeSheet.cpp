/*
 * Resolves which weapons a prize can hand out, starting either from a shop sheet position or from
 * a scene object whose children are named by weapon id. Weapons reads the tiles of the shop page
 * first and falls back to the weapon configs when that yields no ids. Locked and LockedOf pass
 * their ids through OnlyLocked, which asks the save. Nothing is cached, so each call sees the
 * current shop, configs and save.
 */
#include "game/rewards/PrizeSheet.h"

#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "game/app/Global.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UITool.h"

namespace tw {
namespace {

ConfigManager* Config() {
    return Global::Exists() ? Global::Singleton().configManager.get() : nullptr;
}

// Accepts a name only when the whole of it is a positive number: "12" gives 12, while "12a", "0",
// "-3" and an empty name are refused. This lets tiles share a parent with other children.
bool WeaponId(const std::string& name, int& id) {
    if (name.empty()) return false;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
    return ec == std::errc() && end == name.data() + name.size() && id > 0;
}

}  // namespace

// The configured order counts from 1, so order 3 gives index 2.
int PrizeSheet::IndexOfCatalog(int catalogId) {
    ConfigManager* cm = Config();
    if (!cm) return -1;
    auto it = cm->weaponCatalogConfigs.find(catalogId);
    return it == cm->weaponCatalogConfigs.end() ? -1 : it->second.order - 1;
}

std::vector<int> PrizeSheet::TileIds(const engine::GameObject& sheet) {
    std::vector<int> ids;
    for (int i = 0; i < sheet.ChildCount(); ++i)
        if (int id = 0; WeaponId(sheet.GetChild(i)->name, id)) ids.push_back(id);
    return ids;
}

// Keeps the input order. Without a save the result is empty, so no weapon is offered as locked.
std::vector<int> PrizeSheet::OnlyLocked(const std::vector<int>& ids) {
    SaveManager* save = Global::Exists() ? Global::Singleton().saveManager.get() : nullptr;
    std::vector<int> locked;
    for (int id : ids)
        if (save && !save->IsWeaponUnlocked(id)) locked.push_back(id);
    return locked;
}

std::vector<int> PrizeSheet::Weapons(int index) {
    // Stops the -1 of IndexOfCatalog here; the bounds test below checks just the upper end.
    if (index < 0) return {};
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    engine::GameObject* shop = ps ? ps->Panel(UITool::WeaponBarMenuPanel) : nullptr;
    engine::GameObject* content = shop ? shop->Find("WeaponScrollView/Viewport/Content") : nullptr;
    if (content && index < content->ChildCount())
        if (std::vector<int> ids = TileIds(*content->GetChild(index)); !ids.empty()) return ids;
    ConfigManager* cm = Config();
    if (!cm) return {};
    std::vector<int> ids;
    for (const auto& [catalogId, catalog] : cm->weaponCatalogConfigs) {
        if (catalog.order - 1 != index) continue;
        for (const auto& [id, weapon] : cm->weaponConfigs)
            if (weapon.type == catalogId) ids.push_back(id);
    }
    return ids;
}

std::vector<int> PrizeSheet::Locked(int index) {
    return OnlyLocked(Weapons(index));
}

std::vector<int> PrizeSheet::LockedOf(const engine::GameObject& sheet) {
    return OnlyLocked(TileIds(sheet));
}

}  // namespace tw
