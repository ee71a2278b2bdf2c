/*
 * Runs the daily wheel on top of LotteryWheel: one free spin at a time, a cooldown, and a rewarded
 * ad as the other way to a first spin. OnEnable resets the visit, and Update counts the cooldown
 * down and refreshes the buttons about once a second. The cooldown is kept in UIPanelSwitch and
 * the free flag in TimeIntercept, so both outlast a visit to this screen. spinNow tells this
 * screen's own ad from the base wheel's, and skipAd remembers that an ad already paid for the
 * spin.
 */
#include "game/rewards/DailyLottery.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/Global.h"
#include "game/app/TimeIntercept.h"
#include "game/app/frame/EventManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/WEAPON_CATALOG.h"
#include "game/rewards/DailyTurn.h"
#include "game/rewards/PrizeSheet.h"
#include "game/screens/UIMainMenuButtonEvent.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UITool.h"
#include "game/services/AnotherAdManager.h"

namespace tw {
namespace {

TimeIntercept* Time() {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    return ps ? ps->TI.Get() : nullptr;
}

AnotherAdManager* Ads() {
    return Global::Exists() ? Global::Singleton().adManager.get() : nullptr;
}

}  // namespace

// Rounds down and treats negative time as zero: 3725.9 seconds gives 1 hour, 2 minutes and 5
// seconds.
std::string DailyLottery::Countdown(float seconds) {
    const int whole = seconds > 0 ? static_cast<int>(std::floor(seconds)) : 0;
    const int withinHour = whole % 3600;
    return UIMainMenuButtonEvent::FormatCountdown(whole / 3600, withinHour / 60, withinHour % 60);
}

std::vector<LotteryPrize> DailyLottery::PrizeRows() const {
    ConfigManager* cm = Global::Exists() ? Global::Singleton().configManager.get() : nullptr;
    return cm ? LotteryPrizeTable::Rows(cm->dailyLotteryConfigs) : std::vector<LotteryPrize>{};
}

int DailyLottery::PrizeSheetIndex() const {
    // The sheet just before the juice sheet.
    const int juice = PrizeSheet::IndexOfCatalog(static_cast<int>(WEAPON_CATALOG::JUICE));
    // Gives -1 both when the juice sheet is first, with none before it, and when its index is
    // negative.
    return juice < 1 ? -1 : juice - 1;
}

std::string DailyLottery::CloseTarget() const {
    return UITool::MainMenuPanel;
}

void DailyLottery::CloseInterstitial() {
    // Shown only after exactly one spin, and not when that spin was earned by watching an ad.
    if (currentCount == 1 && !skipAd)
        if (AnotherAdManager* ads = Ads()) ads->ShowInterstitialAd("ins7", true);
}

void DailyLottery::FireTurns() {
    DailyTurn::Turns();
}

bool DailyLottery::FreeSpin() const {
    TimeIntercept* ti = Time();
    return ti && ti->isDailyFreeLottery;
}

void DailyLottery::OnEnable() {
    spinNow = false;
    skipAd = false;
    timer = 0;
    BuildVisit();
    if (engine::GameObject* spin = SpinButton()) spin->SetActive(true);
    ShowCurrency(true);
    if (engine::GameObject* dial = Dial()) dial->transform.SetLocalScale({1, 1, 1});
    RestoreLayout();
    ListenAds(true);
    // Asked before the button refresh below, which reads the free flag.
    if (TimeIntercept* ti = Time()) ti->GetFreeDailyLotteryTime();
    RefreshSpinButton();
    SetBackPressable(true);
    Custom("RequestReward");
}

// Switches between two states: with a free spin the button works under its plain text, otherwise
// it is disabled and shows the countdown beside the video offer.
void DailyLottery::RefreshSpinButton() {
    const bool free = FreeSpin();
    if (engine::GameObject* spin = SpinButton())
        if (auto* b = spin->GetComponent<engine::Button>()) b->SetInteractable(free);
    if (engine::GameObject* plain = btnSpinTextNormal.Get()) plain->SetActive(free);
    if (engine::Text* t = btnSpinText.Get())
        if (engine::GameObject* holder = t->gameObject().Parent()) holder->SetActive(!free);
    // Left alone once a spin has begun, so a refresh cannot bring back the video button that
    // OnSpinStarted hid.
    if (engine::GameObject* video = btnVideoSpin.Get(); video && currentCount == 0 && !Spinning())
        video->SetActive(!free);
}

void DailyLottery::SetBackPressable(bool on) {
    if (engine::GameObject* back = btnBack.Get())
        if (auto* b = back->GetComponent<engine::Button>()) b->SetInteractable(on);
}

void DailyLottery::Update() {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    if (!ps) return;
    const float dt = static_cast<float>(engine::Runtime::Current().DeltaTime());
    ps->DailyFreeLotteryCD -= dt;
    const bool free = FreeSpin();
    // Written every frame, unlike the buttons, and held at zero while the spin is free.
    if (engine::Text* t = btnSpinText.Get()) t->text = Countdown(free ? 0 : ps->DailyFreeLotteryCD);
    timer += dt;
    if (timer < 1) return;
    timer = 0;
    // The day is over while the wheel is open: the spin is free again.
    if (!free && ps->DailyFreeLotteryCD <= 0)
        if (TimeIntercept* ti = Time()) ti->GetFreeDailyLotteryTime();
    if (currentCount == 0 && !Spinning()) RefreshSpinButton();
}

void DailyLottery::BeforeFirstSpin() {
    // A first spin earned by video arrives here with no free spin to use up, so the saved time
    // stays untouched.
    if (!FreeSpin()) return;
    if (TimeIntercept* ti = Time()) ti->SaveFreeTimeFunc();
    if (UIPanelSwitch* ps = UIPanelSwitch::instan.Get())
        if (UIMainMenuButtonEvent* menu = ps->Mbe.Get()) menu->UpdateDialyLottery();
}

void DailyLottery::OnSpinStarted() {
    SetBackPressable(false);
    if (engine::GameObject* video = btnVideoSpin.Get()) video->SetActive(false);
}

void DailyLottery::OnOfferShown() {
    SetBackPressable(true);
}

void DailyLottery::OnClickVideoSpinNow() {
    // The video buys only the first spin of a visit.
    if (Spinning() || currentCount != 0) return;
    AnotherAdManager* ads = Ads();
    if (!ads || !ads->CheckAdAvailable()) return;
    // Set before the ad is requested, so a reward delivered during the call is already recognised
    // as this one.
    spinNow = true;
    ads->ShowRewardedAd("");
    Button("DailyLottery_Video");
}

void DailyLottery::OnAdReward() {
    if (!spinNow) {
        LotteryWheel::OnAdReward();
        return;
    }
    // Cleared at once, so that a later reward in the same visit goes to the base wheel.
    spinNow = false;
    skipAd = true;
    StartFirstSpin();
}

void DailyLottery::OnLeave() {
    EventManager::TriggerEvent(EVENT_TYPE::OnShowHidePigBankMainBtn, true);
}

}  // namespace tw
