/*
 * Turns the weapon menu's button presses into draws, rewarded ads and panel switches. A paid press
 * goes through PaidDraw to Lottery, which picks a locked weapon, charges for it and opens the
 * lottery panel. An ad press goes through PlayAd, which stores the reward kind and raises
 * awaitingReward_; the finish event consumes that flag and GrantAdReward pays after a short delay.
 * Names carry data here: a tile is named by its weapon id, and a sheet ends in its type digit.
 */
#include "game/rewards/UIWeaponMenuButtonEvent.h"

#include <cstdlib>

#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"
#include "game/app/AudioManager.h"
#include "game/app/Managers.h"
#include "game/app/TimeIntercept.h"
#include "game/app/frame/EventManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"
#include "game/play/GAME_MODE.h"
#include "game/play/GameModeSwitch.h"
#include "game/rewards/UIWeaponMenu.h"
#include "game/rewards/UIWeaponScrollView.h"
#include "game/rewards/WeaponShop.h"
#include "game/screens/UIGoldPanel.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UITool.h"
#include "game/services/AnotherAdManager.h"
#include "game/services/SocialAndStats.h"

namespace tw {
namespace {

void Play(AUDIO_SFX sfx) {
    if (AudioManager* a = Managers::Audio()) a->PlaySFX(sfx);
}

void Click(const std::string& key) {
    if (SocialAndStats* s = Managers::Stats()) s->OnButtonClick(key);
}

// Parses the whole name as a decimal id: "12" gives 12, while "12a" or a name without digits gives
// 0, which IsLockList skips as no weapon.
int TileId(const engine::GameObject& tile) {
    char* end = nullptr;
    const long id = std::strtol(tile.name.c_str(), &end, 10);
    return end != tile.name.c_str() && *end == '\0' ? static_cast<int>(id) : 0;
}

// The sheet type is the last character of its name ("Panel_1_3" is a legend sheet).
int SheetType(const engine::GameObject& sheet) {
    const std::string& n = sheet.name;
    return !n.empty() && n.back() >= '0' && n.back() <= '9' ? n.back() - '0' : 0;
}

void SetInteractable(engine::GameObject* go, bool on) {
    if (auto* b = go ? go->GetComponent<engine::Button>() : nullptr) b->SetInteractable(on);
}

int VideoCoin() {
    ConfigManager* cm = Managers::Config();
    return cm ? cm->gameConfig.video_coin.value : 0;
}

UIGoldPanel* GoldPanel() {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    engine::GameObject* gold = ps ? ps->goldObj.Get() : nullptr;
    return gold ? gold->GetComponent<UIGoldPanel>() : nullptr;
}

}  // namespace

// wm, weaponLotteryObj and FreeLotteryButton are looked up only while unset, so references
// assigned beforehand survive. A missing child leaves its reference null, which Lottery and the
// hint code test for.
void UIWeaponMenuButtonEvent::Bind() {
    engine::GameObject& root = gameObject();
    if (!wm.Get()) wm = root.GetComponent<UIWeaponMenu>();
    if (engine::GameObject* p = root.Parent(); p && !weaponLotteryObj.Get())
        weaponLotteryObj = p->Find("WeaponLotteryPanel");
    if (engine::GameObject* hint = root.Find("NotSufficientFundsHint/Image")) {
        NotSufficientFundsHintObj = hint->GetComponent<engine::RectTransform>();
        NotSufficientFundsHintImage = hint->GetComponent<engine::UIImage>();
        if (engine::GameObject* t = hint->Find("Text"))
            NotSufficientFundsHintText = t->GetComponent<engine::Text>();
    }
    if (!FreeLotteryButton.Get()) FreeLotteryButton = root.Find("BtnPanel3/VIP/DiamondBuyButton");
    const std::string plus = "+" + std::to_string(VideoCoin());
    for (const char* path :
         {"BtnPanel1/Ordinary/ADAwardButton/Text", "BtnPanel2/Ordinary/ADAwardButton/Text"})
        if (engine::GameObject* go = root.Find(path))
            if (auto* label = go->GetComponent<engine::Text>()) label->text = plus;
}

engine::GameObject* UIWeaponMenuButtonEvent::BtnPanel(int page) const {
    return gameObject().Find("BtnPanel" + std::to_string(page + 1));
}

void UIWeaponMenuButtonEvent::OnMenuShown() {
    engine::GameObject& root = gameObject();
    for (const char* path :
         {"BtnPanel3/VIP/DiamondBuyButton/UsuallyImage/DotImage",
          "BtnPanel3/Ordinary/DiamondBuyButton/DotImage",
          "BtnPanel1/Ordinary/GoldBuyButton/DotImage", "BtnPanel2/Ordinary/GoldBuyButton/DotImage"})
        if (engine::GameObject* dot = root.Find(path)) dot->SetActive(false);
    UIWeaponMenu* menu = wm.Get();
    if (menu && menu->sb.Get()) RefreshVideoCount(menu->sb.Get()->Page());
    // Sheets of types up to 3 with no locked tile left get their draw buttons disabled, since
    // Lottery would refuse them anyway. This loop only disables; it doesn't turn buttons back on.
    if (menu)
        for (int s = 0; s < 3; ++s)
            if (engine::GameObject* sheet = menu->Sheet(s);
                sheet && SheetType(*sheet) <= 3 && !AllowLockUnequalZero(sheet))
                CloseButton(sheet, false);
    // OnMenuHidden removes this same listener, so the two calls must stay paired.
    EventManager::StartListening(EVENT_TYPE::OnRewardAdFinish, this,
                                 &UIWeaponMenuButtonEvent::OnRewardAdFinish);
    if (SocialAndStats* s = Managers::Stats()) s->OnCustomEvent("RequestReward");
}

void UIWeaponMenuButtonEvent::OnMenuHidden() {
    EventManager::StopListening(EVENT_TYPE::OnRewardAdFinish, this,
                                &UIWeaponMenuButtonEvent::OnRewardAdFinish);
}

// Ids are appended without clearing the list, so a caller that wants one sheet's locked weapons
// must pass an empty list, as Lottery does.
void UIWeaponMenuButtonEvent::IsLockList(engine::GameObject* panel, std::vector<int>& lockList) {
    SaveManager* save = Managers::Save();
    if (!panel || !save) return;
    for (int i = 0; i < panel->ChildCount(); ++i)
        if (const int id = TileId(*panel->GetChild(i)); id > 0 && !save->IsWeaponUnlocked(id))
            lockList.push_back(id);
}

bool UIWeaponMenuButtonEvent::AllowLockUnequalZero(engine::GameObject* panel,
                                                   std::vector<int>& lockList) {
    IsLockList(panel, lockList);
    return !lockList.empty();
}

bool UIWeaponMenuButtonEvent::AllowLockUnequalZero(engine::GameObject* panel) {
    std::vector<int> locked;
    return AllowLockUnequalZero(panel, locked);
}

// isClose goes straight to SetInteractable, so false disables the buttons and true enables them.
// Only the first child of the Ordinary and VIP groups is touched; their other children stay as
// they are.
void UIWeaponMenuButtonEvent::CloseButton(engine::GameObject* panel, bool isClose) {
    if (!panel) return;
    // The type digit already counts from 1, so "Panel_1_3" leads to "BtnPanel3" with no offset,
    // unlike BtnPanel(), which takes a page counted from 0.
    engine::GameObject* buttons = gameObject().Find("BtnPanel" + std::to_string(SheetType(*panel)));
    if (!buttons) return;
    auto firstChild = [](engine::GameObject* go) {
        return go && go->ChildCount() > 0 ? go->GetChild(0) : nullptr;
    };
    SetInteractable(firstChild(buttons->Find("Ordinary")), isClose);
    if (engine::GameObject* vip = buttons->Find("VIP")) {
        isThirdlyClose = isClose;
        SetInteractable(firstChild(vip), isClose);
    }
    if (UIWeaponMenu* menu = wm.Get()) menu->BtnPanelChanged();
}

// Despite its name this records the weapon as new and redraws its tile as unlocked. The save entry
// doesn't depend on the tile or the config being found.
void UIWeaponMenuButtonEvent::WeaponLock(int id) {
    SaveManager* save = Managers::Save();
    if (save) save->AddNewWeapon(id);
    UIWeaponMenu* menu = wm.Get();
    engine::GameObject* tile = menu ? menu->GetNumType(id) : nullptr;
    const WeaponConfig* weapon = WeaponShop::Weapon(id);
    if (tile && weapon) UIWeaponMenu::ShowTile(*tile, *weapon, true, true);
}

// The checks come first, so a false result leaves the draw count and the balance untouched.
// Whether the player can pay is not tested here: PaidDraw does that before calling.
bool UIWeaponMenuButtonEvent::Lottery(int PanelId, int price, bool isCoin) {
    UIWeaponMenu* menu = wm.Get();
    SaveManager* save = Managers::Save();
    engine::GameObject* sheet = menu ? menu->Sheet(PanelId) : nullptr;
    std::vector<int> locked;
    if (!save || !sheet || !AllowLockUnequalZero(sheet, locked)) return false;
    currentWeaponPanel = sheet;
    const int type = SheetType(*sheet);
    // Draw counts are stored per type from slot 0, so a type 3 sheet uses slot 2. The count is
    // raised before it is read, so ChooseDraw gets a number that includes this draw.
    save->AddWeaponLotteryCount(type - 1);
    lotteryCount = save->GetWeaponLotteryCount(type - 1);
    weaponId =
        WeaponShop::ChooseDraw(locked, type, lotteryCount, engine::Runtime::Current().Rand());
    // Paid before the reels turn: the animation only shows what was bought.
    if (isCoin)
        save->ChangeCoin(price, "unknown");
    else
        save->ChangeDiamond(price);
    if (engine::GameObject* panel = weaponLotteryObj.Get()) panel->SetActive(true);
    Play(AUDIO_SFX::CHOUJIANG_TURN_LOOP);
    return true;
}

// Slides the hint in over 0.3 s, holds it until 1.3 s and has it back by 1.5 s, with image and
// text fading on the same timing. Running tweens are killed and the start position and alpha
// restored first, so a second press restarts the hint instead of mixing two animations.
void UIWeaponMenuButtonEvent::ShowNotSufficientFundsHint() {
    engine::RectTransform* hint = NotSufficientFundsHintObj.Get();
    if (!hint) return;
    hint->gameObject().SetActive(true);
    if (engine::GameObject* parent = hint->gameObject().Parent()) parent->SetActive(true);
    engine::Tweens::Kill(hint->gameObject().transform);
    hint->SetAnchoredPosition(NotSufficientFundsHintOriginPos);
    engine::UITweens::AnchorPos(*hint, {0, 0}, 0.3f);
    engine::UITweens::AnchorPos(*hint, NotSufficientFundsHintOriginPos, 0.2f).SetDelay(1.3f);
    for (engine::Graphic* g : std::initializer_list<engine::Graphic*>{
             NotSufficientFundsHintImage.Get(), NotSufficientFundsHintText.Get()}) {
        if (!g) continue;
        engine::Tweens::Kill(g);
        g->SetAlpha(0);
        engine::UITweens::Fade(*g, 1, 0.3f);
        engine::UITweens::Fade(*g, 0, 0.2f).SetDelay(1.3f);
    }
}

// catalogId selects the price and the currency, while panelId is the sheet to draw from, counted
// from 0. The price is negated because Lottery passes it on as a balance change: 250 becomes -250.
// Click sound and analytics follow every press, including one that only shows the hint.
void UIWeaponMenuButtonEvent::PaidDraw(int catalogId, int panelId, const char* analytics) {
    if (!WeaponShop::CanAfford(catalogId))
        ShowNotSufficientFundsHint();
    else
        Lottery(panelId, -WeaponShop::Price(catalogId), catalogId != WeaponShop::kLegendSheet);
    Play(AUDIO_SFX::CLICK);
    Click(analytics);
}

void UIWeaponMenuButtonEvent::GetWeapon250() {
    PaidDraw(WeaponShop::kNormalSheet, 0, "Weapon_250");
}

void UIWeaponMenuButtonEvent::GetWeapon500() {
    PaidDraw(WeaponShop::kRareSheet, 1, "Weapon_500");
}

// When the free draw is available it replaces the paid one: price 0 goes through the same Lottery
// path, so the draw count still rises.
void UIWeaponMenuButtonEvent::GetWeapon100() {
    if (!WeaponShop::IsFreeDrawAvailable()) {
        PaidDraw(WeaponShop::kLegendSheet, 2, "Weapon_100");
        return;
    }
    // The free week starts only when a draw really happened.
    if (Lottery(2, 0, false)) {
        UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
        if (TimeIntercept* ti = ps ? ps->TI.Get() : nullptr) ti->SaveTimeFunc();
    }
    Play(AUDIO_SFX::CLICK);
    Click("Weapon_100");
}

void UIWeaponMenuButtonEvent::FreeLottery() {
    Lottery(2, 0, false);
}

// Returns false and changes nothing when no ad is ready, so GainCoin and GainDiamond report only
// presses that started an ad.
bool UIWeaponMenuButtonEvent::PlayAd(WEAPON_AD_TYPE type, const char* placement) {
    AnotherAdManager* ads = Managers::Ads();
    if (!ads || !ads->CheckAdAvailable()) return false;
    // Both fields are set before the ad is shown, so a finish event raised during ShowRewardedAd
    // would already find the request.
    ad_type = type;
    awaitingReward_ = true;
    ads->ShowRewardedAd(placement);
    return true;
}

void UIWeaponMenuButtonEvent::GainCoin() {
    if (PlayAd(WEAPON_AD_TYPE::COIN, "rev11")) Click("Weapon_Ad_Coin");
}

void UIWeaponMenuButtonEvent::GainDiamond() {
    if (PlayAd(WEAPON_AD_TYPE::DIAMOND, "rev10")) Click("Weapon_Ad_Diamond");
}

void UIWeaponMenuButtonEvent::ViedButtonEvent() {
    PlayAd(WEAPON_AD_TYPE::KNIFE, "rev9");
    UIWeaponMenu* menu = wm.Get();
    engine::GameObject* picked = menu ? menu->pichObj.Get() : nullptr;
    SocialAndStats::Attributes attributes{{"id", picked ? picked->name : ""}};
    if (SocialAndStats* s = Managers::Stats())
        s->OnCustomEvent("Button_Weapon_Ad_Weapon", &attributes);
}

void UIWeaponMenuButtonEvent::VIPBtn() {
    if (UIPanelSwitch* ps = UIPanelSwitch::instan.Get())
        ps->OpenNextMenu(UITool::WeaponBarMenuPanel, UITool::VipMenuPanel);
    Play(AUDIO_SFX::CLICK);
}

void UIWeaponMenuButtonEvent::GobackButtonEvent() {
    GameModeSwitch* modes = Global::Exists() ? Global::Singleton().modeSwitch.Get() : nullptr;
    if (modes && modes->GetNowMode() == GAME_MODE::CHALLENGE) {
        gameObject().SetActive(false);
        return;
    }
    if (UIPanelSwitch* ps = UIPanelSwitch::instan.Get())
        ps->OpenNextMenu(UITool::WeaponBarMenuPanel, "");
    Play(AUDIO_SFX::CLICK);
}

void UIWeaponMenuButtonEvent::OnRewardAdFinish() {
    // Only the ad this menu asked for pays here; other screens' ads pay there.
    if (!awaitingReward_) return;
    // Cleared before the delay starts, so a second finish event pays nothing until PlayAd raises
    // the flag again.
    awaitingReward_ = false;
    // The callback holds a Ref and tests it, because this component may be gone when the 0.1 s
    // have passed.
    engine::Ref<UIWeaponMenuButtonEvent> self(this);
    engine::Tweens::DelayedCall(kAdRewardDelay, [self] {
        if (UIWeaponMenuButtonEvent* s = self.Get()) s->GrantAdReward();
    });
}

void UIWeaponMenuButtonEvent::GrantAdReward() {
    switch (ad_type) {
        case WEAPON_AD_TYPE::COIN:
            GrantCurrencyVideo(true);
            break;
        case WEAPON_AD_TYPE::DIAMOND:
            GrantCurrencyVideo(false);
            break;
        case WEAPON_AD_TYPE::KNIFE:
            GrantKnifeView();
            break;
    }
    UIWeaponMenu* menu = wm.Get();
    if (menu && menu->sb.Get()) RefreshVideoCount(menu->sb.Get()->Page());
}

// Three single payments are followed by one triple. The first three videos raise the counter from
// 0 to 3; the video that finds it at 3 pays triple and resets it to 0. For diamonds, with a single
// of 5, that makes 5, 5, 5, 15.
void UIWeaponMenuButtonEvent::GrantCurrencyVideo(bool coin) {
    SaveManager* save = Managers::Save();
    if (!save) return;
    FakeInt& counter = coin ? save->playerData.videoCoin : save->playerData.videoDiamond;
    const bool triple = counter.GetValue() >= kSinglesBeforeTriple;
    counter.SetValue(triple ? 0 : counter.GetValue() + 1);
    const int single = coin ? VideoCoin() : kDiamondVideo;
    const int amount = triple ? 3 * single : single;
    engine::GameObject* from = BtnPanel(0) ? BtnPanel(0)->Find("Ordinary/ADAwardButton") : nullptr;
    const engine::Vector3 origin = from ? from->transform.Position() : engine::Vector3{};
    UIGoldPanel* gold = GoldPanel();
    if (coin) {
        save->ChangeCoin(amount, "unknown");
        // The sum credited is amount; the coin effect gets a fixed 300 or 100 instead, while the
        // diamond effect gets the amount itself.
        if (gold) gold->CoinProdution(triple ? 300 : 100, origin);
    } else {
        save->ChangeDiamond(amount);
        if (gold) gold->DiamondProdution(amount, origin);
    }
    Play(coin ? AUDIO_SFX::COIN : AUDIO_SFX::DIAMOND);
}

// Counts one ad view for the weapon picked at payment time and unlocks it once the views reach
// adunlock. With adunlock 3 the second view sets the label to "2/3"; the third unlocks the weapon,
// refreshes its info and shows "3/3".
void UIWeaponMenuButtonEvent::GrantKnifeView() {
    SaveManager* save = Managers::Save();
    UIWeaponMenu* menu = wm.Get();
    engine::GameObject* picked = menu ? menu->pichObj.Get() : nullptr;
    const int id = picked ? TileId(*picked) : 0;
    const WeaponConfig* weapon = WeaponShop::Weapon(id);
    if (!save || !weapon) return;
    save->AddAdWeaponViewCount(id);
    const int views = save->GetAdWeaponViewCount(id);
    if (views >= weapon->adunlock) {
        save->SetWeaponUnlock(id);
        menu->WeaponInfo(*weapon);
    }
    if (engine::Text* label = text.Get())
        label->text = std::to_string(views) + "/" + std::to_string(weapon->adunlock);
}

void UIWeaponMenuButtonEvent::RefreshVideoCount(int page) {
    if (page < 0 || page > 2) return;
    SaveManager* save = Managers::Save();
    engine::GameObject* buttons = BtnPanel(page);
    if (!save || !buttons) return;
    const int counter = page == 2 ? save->playerData.videoDiamond.GetValue()
                                  : save->playerData.videoCoin.GetValue();
    const std::string ad = std::string(page == 2 ? "VIP" : "Ordinary") + "/ADAwardButton/";
    // The legend panel shows one of its two faces; both carry the same counter.
    for (const std::string& face : {ad, std::string("Ordinary/ADAwardButton/")}) {
        // With a counter of 2, count1 and count2 light up and count3 stays dark. At 3 all are lit
        // and the triple mark appears, matching GrantCurrencyVideo, where the next video pays
        // triple.
        for (int i = 1; i <= kSinglesBeforeTriple; ++i)
            if (engine::GameObject* light =
                    buttons->Find(face + "count" + std::to_string(i) + "/active"))
                light->SetActive(i <= counter);
        if (engine::GameObject* triple = buttons->Find(face + "tripple"))
            triple->SetActive(counter >= kSinglesBeforeTriple);
    }
}

}  // namespace tw
