/*
 * Builds the weapon collection screen from the config and keeps its tiles, info area and draw
 * buttons in step with the save data. Instance does the one-time build, either when the screen
 * wakes or when another screen first asks whether a draw is possible. Each showing then selects
 * the equipped weapon, refreshes the buttons and chooses a page. Taps climb from the hit object to
 * a tagged tile, whose name holds the weapon id that links it back to config and save. Currency
 * events refresh the draw buttons, while the free-draw picture is polled each frame.
 */
#include "game/rewards/UIWeaponMenu.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/assets/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/AudioManager.h"
#include "game/app/CommonAnimations.h"
#include "game/app/Global.h"
#include "game/app/frame/EventManager.h"
#include "game/app/frame/ResourceHelper.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"
#include "game/data/WEAPON_CATALOG.h"
#include "game/rewards/UIWeaponMenuButtonEvent.h"
#include "game/rewards/UIWeaponMenuItemAnimation.h"
#include "game/rewards/UIWeaponScrollView.h"
#include "game/rewards/WeaponShop.h"
#include "game/screens/UIDefeatedMenuButtonEvent.h"
#include "game/screens/UIMainMenuButtonEvent.h"
#include "game/screens/UIPanelSwitch.h"

namespace tw {
namespace {

constexpr const char* kSheetTemplate = "Panel1";
constexpr const char* kWeaponTag = "Weapon";
constexpr const char* kPackageTag = "Package";

// Accepts null, so callers can pass the result of a lookup or an empty Ref without testing it.
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void SetChildActive(engine::GameObject& root, const char* path, bool on) {
    SetActive(root.Find(path), on);
}

engine::UIImage* ImageAt(engine::GameObject& root, const char* path) {
    engine::GameObject* go = root.Find(path);
    return go ? go->GetComponent<engine::UIImage>() : nullptr;
}

// Reads the weapon id back from the tile's name. The whole name must be a number: "12" gives 12,
// while "12a" or an empty name gives 0.
int TileId(const engine::GameObject& tile) {
    char* end = nullptr;
    const long id = std::strtol(tile.name.c_str(), &end, 10);
    return end != tile.name.c_str() && *end == '\0' ? static_cast<int>(id) : 0;
}

// Position of a weapon type in the catalog. Unknown types get INT_MAX, which sorts them last and
// which ShowPage clamps to the last page.
int CatalogOrder(int type) {
    ConfigManager* cm = WeaponShop::Config();
    if (!cm) return INT_MAX;
    auto it = cm->weaponCatalogConfigs.find(type);
    return it == cm->weaponCatalogConfigs.end() ? INT_MAX : it->second.order;
}

}  // namespace

// A locked weapon has its cover Bg2 on and its picture tinted black, leaving a silhouette.
// ClickWeapon later reads Bg2 as the lock state, so the two must stay in agreement. The new badge
// needs an unlocked weapon.
void UIWeaponMenu::ShowTile(engine::GameObject& tile, const WeaponConfig& weapon, bool unlocked,
                            bool isNew) {
    SetChildActive(tile, "Bg2", !unlocked);
    SetChildActive(tile, "NewImage", unlocked && isNew);
    SetChildActive(tile, "SkillImage", weapon.skill > 0);
    if (engine::UIImage* picture = ImageAt(tile, "WeaponImageC"))
        picture->color = unlocked ? engine::Color(1, 1, 1, 1) : engine::Color(0, 0, 0, 1);
}

UIWeaponMenuButtonEvent* UIWeaponMenu::Buttons() const {
    return gameObject().GetComponent<UIWeaponMenuButtonEvent>();
}

void UIWeaponMenu::Awake() {
    Instance();
}

void UIWeaponMenu::Bind() {
    engine::GameObject& root = gameObject();
    if (engine::GameObject* t = root.Find("ExplainText")) {
        explainText = t->GetComponent<engine::Text>();
        if (t->ChildCount() > 0) explainImage = t->GetChild(0);
    }
    if (engine::GameObject* s = root.Find("WeaponScrollView"))
        sb = s->GetComponent<UIWeaponScrollView>();
    showWeaponImage = ImageAt(root, "ShowWeaponBgImage/ShowWeaponImage");
    if (engine::GameObject* n = root.Find("WeaponNameText"))
        WeaponNameText = n->GetComponent<engine::Text>();
    // Content assigned beforehand is kept; the lookup by path is only the fallback.
    if (!content.Get()) content = root.Find("WeaponScrollView/Viewport/Content");
    freeImageObj = root.Find("BtnPanel3/VIP/DiamondBuyButton/FreeBtnImage");
    usuallyImageObj = root.Find("BtnPanel3/VIP/DiamondBuyButton/UsuallyImage");
}

// One-time setup, called from each entry point that needs the tiles, so it does not matter which
// runs first.
void UIWeaponMenu::Instance() {
    if (built_) return;
    // Set before the work, so a nested call returns at once. It is not reset, so config and save
    // must be loaded before the first call: a build that found them absent is not repeated.
    built_ = true;
    Bind();
    if (UIWeaponMenuButtonEvent* buttons = Buttons()) buttons->Bind();
    EventManager::StartListening(EVENT_TYPE::OnUnlockWeapon, this, &UIWeaponMenu::OnUnlockWeapon);
    EventManager::StartListening(EVENT_TYPE::OnCoinChanged, this, &UIWeaponMenu::OnCurrencyChanged);
    EventManager::StartListening(EVENT_TYPE::OnDiamondChanged, this,
                                 &UIWeaponMenu::OnCurrencyChanged);
    InsWeaponFunc();
    if (engine::UIImage* picture = showWeaponImage.Get())
        CommonAnimations::UpAndDownAnimation(picture->transform());
    if (engine::GameObject* pager = gameObject().Find("WeaponScrollView"))
        if (!pager->GetComponent<UIWeaponMenuItemAnimation>())
            pager->AddComponent<UIWeaponMenuItemAnimation>();
    if (engine::GameObject* view = viewBtn.Get())
        CommonAnimations::BubbleAnimation(view->transform);
    // Other screens keep this check in static members that can outlive the menu. The Ref makes it
    // answer false once the menu is gone.
    engine::Ref<UIWeaponMenu> self(this);
    auto ready = [self] {
        UIWeaponMenu* m = self.Get();
        return m && m->IsMeetLotteryConditionsery();
    };
    UIDefeatedMenuButtonEvent::IsMeetLotteryConditionsery = ready;
    UIMainMenuButtonEvent::IsMeetLotteryConditionsery = ready;
}

// Listening ends here and not in OnDisable, matching the single registration in Instance. Moving
// only one side would lose events or register twice.
void UIWeaponMenu::OnDestroy() {
    EventManager::StopListening(EVENT_TYPE::OnUnlockWeapon, this, &UIWeaponMenu::OnUnlockWeapon);
    EventManager::StopListening(EVENT_TYPE::OnCoinChanged, this, &UIWeaponMenu::OnCurrencyChanged);
    EventManager::StopListening(EVENT_TYPE::OnDiamondChanged, this,
                                &UIWeaponMenu::OnCurrencyChanged);
}

void UIWeaponMenu::OnUnlockWeapon(const EventArg& id) {
    if (UIWeaponMenuButtonEvent* buttons = Buttons()) buttons->WeaponLock(id.AsInt());
}

void UIWeaponMenu::OnCurrencyChanged() {
    BtnPanelChanged();
}

// Fills the content with sheets of tiles, grouped by type in catalog order. Packages are left out.
// Without config, save, content or a tile template nothing is built.
void UIWeaponMenu::InsWeaponFunc() {
    ConfigManager* cm = WeaponShop::Config();
    SaveManager* save = WeaponShop::Save();
    if (!cm || !save || !content.Get() || !weaponImage.Get()) return;
    weaponInitial.clear();
    for (const auto& [id, weapon] : cm->weaponConfigs)
        if (weapon.type != static_cast<int>(WEAPON_CATALOG::PACKAGE))
            weaponInitial.push_back(weapon);
    // The sort is stable, so weapons of one type keep the order in which the config listed them.
    std::stable_sort(weaponInitial.begin(), weaponInitial.end(),
                     [](const WeaponConfig& a, const WeaponConfig& b) {
                         return CatalogOrder(a.type) < CatalogOrder(b.type);
                     });
    // No weapon type is expected to be -1, so the first weapon opens a sheet.
    int previousType = -1;
    int page = 0;
    engine::GameObject* sheet = nullptr;
    for (const WeaponConfig& weapon : weaponInitial) {
        // Holds the weapon's zero-based place on its sheet. When it reaches kTilesPerSheet the
        // sheet is full, so it returns to 0 and the next page of the same type begins; a new type
        // restarts at page 1.
        ++sameTypeCount;
        if (weapon.type != previousType) {
            sameTypeCount = 0;
            page = 1;
            sheet = NewSheet(page, weapon.type);
        } else if (sameTypeCount >= kTilesPerSheet) {
            sameTypeCount = 0;
            sheet = NewSheet(++page, weapon.type);
        }
        previousType = weapon.type;
        if (sheet) MakeTile(weapon, *sheet);
    }
}

// Sheets are named by page and type: the second page of type 3 becomes "Panel_2_3". A template
// that fails to load gives null, and the caller then skips the tiles of that sheet.
engine::GameObject* UIWeaponMenu::NewSheet(int page, int type) {
    engine::GameObject* templ = ResourceHelper::LoadPrefab("Prefab/UI/", kSheetTemplate);
    if (!templ) return nullptr;
    engine::GameObject& sheet = engine::Resources::Instantiate(*templ, content.Get());
    sheet.name = "Panel_" + std::to_string(page) + "_" + std::to_string(type);
    return &sheet;
}

// Relies on InsWeaponFunc having checked that the tile template exists.
void UIWeaponMenu::MakeTile(const WeaponConfig& weapon, engine::GameObject& sheet) {
    SaveManager* save = WeaponShop::Save();
    engine::GameObject& tile = engine::Resources::Instantiate(*weaponImage.Get(), &sheet);
    // The name is the key that TileId parses and GetNumType searches for, so it must stay the bare
    // id.
    tile.name = std::to_string(weapon.id);
    tile.tag = kWeaponTag;
    tile.transform.SetLocalScale({1, 1, 1});
    const std::string type = std::to_string(weapon.type);
    // Type 2 gives "WeaponBG2" for the normal background and "WeaponBG21" for the locked cover.
    if (engine::UIImage* bg = ImageAt(tile, "Bg1")) bg->sprite = "WeaponBG" + type;
    if (engine::UIImage* bg = ImageAt(tile, "Bg2")) bg->sprite = "WeaponBG" + type + "1";
    if (engine::UIImage* picture = ImageAt(tile, "WeaponImageC"))
        picture->sprite = weapon.image + "_s";
    SetChildActive(tile, "PichImage", false);
    SetChildActive(tile, "EquipedImage", false);
    const bool unlocked = save && save->IsWeaponUnlocked(weapon.id);
    ShowTile(tile, weapon, unlocked, save && save->IsNewWeapon(weapon.id));
    tile.SetActive(true);
}

// The index counts the content's children in build order, not catalog ids; outside the range the
// answer is null.
engine::GameObject* UIWeaponMenu::Sheet(int index) const {
    engine::GameObject* c = content.Get();
    return c && index >= 0 && index < c->ChildCount() ? c->GetChild(index) : nullptr;
}

// Searches sheet by sheet for a tile named after the id; null when the weapon has no tile, as with
// packages.
engine::GameObject* UIWeaponMenu::GetNumType(int id) const {
    engine::GameObject* c = content.Get();
    if (!c) return nullptr;
    const std::string name = std::to_string(id);
    for (int s = 0; s < c->ChildCount(); ++s)
        if (engine::GameObject* tile = c->GetChild(s)->Find(name)) return tile;
    return nullptr;
}

// True when some draw can be paid for and its sheet still has a locked weapon. A free draw counts
// for the legend sheet only. Sheets 0, 1 and 2 are taken as normal, rare and legend, so the
// catalog order and one sheet for each of them must hold.
bool UIWeaponMenu::IsMeetLotteryConditionsery() {
    Instance();
    UIWeaponMenuButtonEvent* buttons = Buttons();
    if (!buttons) return false;
    auto hasLocked = [&](int sheet) { return buttons->AllowLockUnequalZero(Sheet(sheet)); };
    using S = WeaponShop;
    return (S::CanAfford(S::kNormalSheet) && hasLocked(0)) ||
           (S::CanAfford(S::kRareSheet) && hasLocked(1)) ||
           ((S::CanAfford(S::kLegendSheet) || S::IsFreeDrawAvailable()) && hasLocked(2));
}

void UIWeaponMenu::OnEnable() {
    Instance();
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    engine::GameObject* gold = ps ? ps->goldObj.Get() : nullptr;
    // Recorded before the panel is switched on, since OnDisable needs the state the previous
    // screen left.
    goldWasShown_ = gold && gold->ActiveSelf();
    SetActive(gold, true);
    if (UIWeaponMenuButtonEvent* buttons = Buttons()) buttons->OnMenuShown();
    SaveManager* save = WeaponShop::Save();
    const int equipped = save ? save->GetWeaponEquiped() : 1;
    if (const WeaponConfig* w = WeaponShop::Weapon(equipped)) WeaponInfo(*w);
    // The equipped weapon begins as the picked tile, so its details and its highlight match before
    // any tap.
    PickTile(GetNumType(equipped));
    MarkEquipped();
    BtnPanelChanged();
    ChoosePage();
}

void UIWeaponMenu::OnDisable() {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    // Opened over another screen, the currency panel stays as that screen had it.
    if (ps && !goldWasShown_) SetActive(ps->goldObj.Get(), false);
    if (UIWeaponMenuButtonEvent* buttons = Buttons()) buttons->OnMenuHidden();
    // A tile loses its new mark when it is left, and closing the menu leaves the last picked one.
    ClearNewMark(pichObj.Get());
}

// Counts the new weapons of each type and returns the catalog order of the type with the most, or
// 1 without config, save or catalog.
int UIWeaponMenu::PageWithMostNewWeapons() const {
    ConfigManager* cm = WeaponShop::Config();
    SaveManager* save = WeaponShop::Save();
    if (!cm || !save || cm->weaponCatalogConfigs.empty()) return 1;
    // The catalog map is ordered by key, so its last entry has the largest type id.
    const int largest = cm->weaponCatalogConfigs.rbegin()->first;
    std::vector<std::pair<int, int>> counts;
    for (int id = 1; id <= largest; ++id) {
        int n = 0;
        for (int weapon : save->playerData.newEquipWeapons)
            if (const WeaponConfig* w = WeaponShop::Weapon(weapon); w && w->type == id) ++n;
        counts.emplace_back(id, n);
    }
    // Ascending and stable, so on a tie the higher type id ends up last and wins. Counts of 2, 0
    // and 2 for types 1, 2 and 3 sort as 2, 1, 3, and type 3 is chosen.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    return CatalogOrder(counts.back().first);
}

// Picks the opening page by priority: new weapons first, then the equipped weapon's page if no
// draw is ready. Otherwise it is the legend page when affordable or free, then rare, then normal.
void UIWeaponMenu::ChoosePage() {
    SaveManager* save = WeaponShop::Save();
    if (!save) return;
    using S = WeaponShop;
    int order = 1;
    if (!save->playerData.newEquipWeapons.empty()) {
        order = PageWithMostNewWeapons();
    } else if (!IsMeetLotteryConditionsery()) {
        const WeaponConfig* w = S::Weapon(save->GetWeaponEquiped());
        order = w ? CatalogOrder(w->type) : 1;
    } else if (S::CanAfford(S::kLegendSheet) || S::IsFreeDrawAvailable()) {
        order = CatalogOrder(S::kLegendSheet);
    } else {
        order = CatalogOrder(S::CanAfford(S::kRareSheet) ? S::kRareSheet : S::kNormalSheet);
    }
    ShowPage(order);
}

// Turns a one-based order into a page index and clamps it: order 3 gives index 2 and a scroll
// value of twice kDimensions, order 0 gives the first page.
void UIWeaponMenu::ShowPage(int order) {
    const int index = std::clamp(order - 1, 0, UIWeaponScrollView::kPages - 1);
    item = UIWeaponScrollView::kDimensions * static_cast<float>(index);
    if (UIWeaponScrollView* pager = sb.Get()) pager->JumpTo(index);
    // Makes the next Update apply the stored value to the pager once more, after which the flag
    // drops.
    isEnable = true;
}

void UIWeaponMenu::TypeNameCut() {
    if (UIWeaponScrollView* pager = sb.Get()) pager->TypeNameCut();
}

void UIWeaponMenu::OnPointerClick(const engine::PointerEventData& e) {
    // The hit is often a child picture, so the walk goes up to the nearest tagged ancestor and
    // stops at the menu itself. A package tag ends it without selecting anything.
    for (engine::GameObject* go = e.hit; go && go != &gameObject(); go = go->Parent()) {
        if (go->tag == kPackageTag) return;
        if (go->tag == kWeaponTag) {
            ClickWeapon(go);
            return;
        }
    }
}

// Removes both the badge and the saved entry, so the weapon is not counted as new when the next
// opening page is chosen.
void UIWeaponMenu::ClearNewMark(engine::GameObject* tile) {
    if (!tile) return;
    SetChildActive(*tile, "NewImage", false);
    SaveManager* save = WeaponShop::Save();
    const int id = TileId(*tile);
    if (save && save->IsNewWeapon(id)) save->RemoveNewWeapon(id);
}

// Moves the highlight; the old tile is cleared first, so picking the same tile again leaves it on.
// Null just removes the highlight.
void UIWeaponMenu::PickTile(engine::GameObject* tile) {
    if (engine::GameObject* old = pichObj.Get()) SetChildActive(*old, "PichImage", false);
    pichObj = tile;
    if (tile) SetChildActive(*tile, "PichImage", true);
}

void UIWeaponMenu::ClickWeapon(engine::GameObject* tile) {
    if (!tile) return;
    // This clears the tile being left, not the one tapped, so it must run before PickTile replaces
    // pichObj.
    ClearNewMark(pichObj.Get());
    PickTile(tile);
    const int id = TileId(*tile);
    SaveManager* save = WeaponShop::Save();
    // The lock is read from the tile: an active Bg2 means locked, so the weapon is shown but not
    // equipped. A tile without Bg2 counts as unlocked.
    engine::GameObject* locked = tile->Find("Bg2");
    // Tapping the weapon already in hand changes nothing, so it raises nothing.
    if (save && !(locked && locked->ActiveSelf()) && save->GetWeaponEquiped() != id) {
        save->SetWeaponEquiped(id);
        MarkEquipped();
    }
    if (const WeaponConfig* w = WeaponShop::Weapon(id)) WeaponInfo(*w);
    if (Global::Exists())
        if (AudioManager* a = Global::Singleton().audioManager.get()) a->PlaySFX(AUDIO_SFX::CLICK);
}

// Takes the mark off the remembered tile and puts it on the one the save names, so it must run
// after the save has changed.
void UIWeaponMenu::MarkEquipped() {
    if (engine::GameObject* old = equippedTile_.Get()) SetChildActive(*old, "EquipedImage", false);
    SaveManager* save = WeaponShop::Save();
    equippedTile_ = save ? GetNumType(save->GetWeaponEquiped()) : nullptr;
    if (engine::GameObject* tile = equippedTile_.Get()) SetChildActive(*tile, "EquipedImage", true);
}

// Fills the info area. A locked weapon shows a black picture, no name and no skill text; without a
// save every weapon counts as locked.
void UIWeaponMenu::WeaponInfo(const WeaponConfig& weapon) {
    SaveManager* save = WeaponShop::Save();
    const bool unlocked = save && save->IsWeaponUnlocked(weapon.id);
    if (engine::UIImage* picture = showWeaponImage.Get()) {
        picture->sprite = weapon.image + "_l";
        picture->color = unlocked ? engine::Color(1, 1, 1, 1) : engine::Color(0, 0, 0, 1);
    }
    if (engine::Text* name = WeaponNameText.Get())
        name->text = unlocked ? WeaponShop::WeaponName(weapon.id) : "";
    const std::string skill = WeaponShop::SkillText(weapon.id);
    if (engine::Text* t = explainText.Get()) {
        t->gameObject().SetActive(unlocked && !skill.empty());
        t->text = skill;
    }
    const bool adWeapon = weapon.type == static_cast<int>(WEAPON_CATALOG::AD);
    SetActive(viewBtn.Get(), !unlocked && adWeapon);
    // The counter is written only while its button shows; two views out of five read "2/5".
    if (!unlocked && adWeapon)
        if (engine::Text* views = viewText.Get())
            views->text = std::to_string(save ? save->GetAdWeaponViewCount(weapon.id) : 0) + "/" +
                          std::to_string(weapon.adunlock);
}

void UIWeaponMenu::RefreshDrawDot(std::string_view button, bool ready, std::string_view adButton) {
    engine::GameObject* buy = gameObject().Find(button);
    engine::GameObject* ad = gameObject().Find(adButton);
    if (buy) SetChildActive(*buy, "DotImage", ready);
    // A bubble already going on is left alone: a coin change that keeps the state restarts
    // nothing (and makes no new animation).
    auto bubble = [](engine::GameObject* go) {
        if (go && !CommonAnimations::IsAnimating(go->transform))
            CommonAnimations::BubbleAnimation(go->transform);
    };
    auto cancel = [](engine::GameObject* go) {
        if (go) CommonAnimations::CancelAnimation(go->transform);
    };
    // Exactly one of the pair is animated: the buy button when a draw is ready, otherwise the ad
    // button.
    bubble(ready ? buy : ad);
    cancel(ready ? ad : buy);
}

void UIWeaponMenu::BtnPanelChanged() {
    UIWeaponMenuButtonEvent* buttons = Buttons();
    if (!buttons) return;
    // Ready takes both enough currency and a locked weapon left on the sheet, so a finished sheet
    // shows no dot however rich the player is.
    auto ready = [&](int catalogId, int sheet) {
        return WeaponShop::CanAfford(catalogId) && buttons->AllowLockUnequalZero(Sheet(sheet));
    };
    // Computed once for the two legend buttons, the VIP one and the ordinary one. A free draw is
    // not counted here; Update shows it by swapping the pictures.
    const bool legend = ready(WeaponShop::kLegendSheet, 2);
    RefreshDrawDot("BtnPanel3/VIP/DiamondBuyButton", legend, "BtnPanel3/VIP/ADAwardButton");
    RefreshDrawDot("BtnPanel3/Ordinary/DiamondBuyButton", legend,
                   "BtnPanel3/Ordinary/ADAwardButton");
    RefreshDrawDot("BtnPanel2/Ordinary/GoldBuyButton", ready(WeaponShop::kRareSheet, 1),
                   "BtnPanel2/Ordinary/ADAwardButton");
    RefreshDrawDot("BtnPanel1/Ordinary/GoldBuyButton", ready(WeaponShop::kNormalSheet, 0),
                   "BtnPanel1/Ordinary/ADAwardButton");
}

void UIWeaponMenu::Update() {
    if (isEnable) {
        if (UIWeaponScrollView* pager = sb.Get()) pager->SetValue(item);
        isEnable = false;
    }
    UIWeaponMenuButtonEvent* buttons = Buttons();
    // Polled each frame, so a free draw that becomes available while the menu is open appears
    // without an event. The two pictures are always set opposite to each other.
    const bool free = buttons && buttons->isThirdlyClose && WeaponShop::IsFreeDrawAvailable();
    SetActive(freeImageObj.Get(), free);
    SetActive(usuallyImageObj.Get(), !free);
}

void UIWeaponMenu::LateUpdate() {
    engine::Text* t = explainText.Get();
    engine::GameObject* icon = explainImage.Get();
    if (!t || !icon) return;
    auto* rect = icon->GetComponent<engine::RectTransform>();
    auto* box = t->gameObject().GetComponent<engine::RectTransform>();
    if (!rect || !box) return;
    // Text wider than its box counts only as wide as the box. The icon sits 30 units beyond half
    // that width: text of 200 in a box of 300 gives -130, text of 400 gives -180.
    const float width = std::min(t->PreferredWidth(), box->GetRect().width);
    rect->SetAnchoredPosition({-width / 2 - 30, 0});
}

}  // namespace tw
