/*
 * Runs the menu screen from its first appearance to the tap that leaves it. Awake finds the child
 * objects and starts the intro tweens; each OnEnable then sets the shared furniture held by
 * UIPanelSwitch, and OnDisable reverses it. Update reads the pointer for the start tap and counts
 * down DailyFreeLotteryCD, which lives in UIPanelSwitch and not here. Delayed calls that touch the
 * menu hold a Ref and check it, since the menu may be gone when they fire.
 */
#include "game/screens/UIMainMenuButtonEvent.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UITweens.h"
#include "game/app/AudioManager.h"
#include "game/app/Global.h"
#include "game/app/LangManager.h"
#include "game/app/Managers.h"
#include "game/app/TimeIntercept.h"
#include "game/app/frame/AttachHook.h"
#include "game/app/frame/EventManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UITool.h"
#include "game/services/SocialAndStats.h"

namespace tw {
namespace {

// Gives null both when the path is missing and when the object lacks the component, so one check
// by the user covers both. GameObject is handled apart because it is the object itself, not a
// component on it.
template <typename T>
T* Part(engine::GameObject& root, const char* path) {
    engine::GameObject* go = root.Find(path);
    if (!go) return nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return go;
    else
        return go->GetComponent<T>();
}

void SetActive(const engine::Ref<engine::GameObject>& r, bool active) {
    if (auto* go = r.Get()) go->SetActive(active);
}

UIPanelSwitch* Switcher() {
    return UIPanelSwitch::instan.Get();
}

}  // namespace

// Pads but does not wrap: 1, 2, 5 gives "01:02:05", while 100 hours would print three digits. The
// caller must already have split the time into parts.
std::string UIMainMenuButtonEvent::FormatCountdown(int hours, int minutes, int seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hours, minutes, seconds);
    return buf;
}

// The paths must match the object names in the scene. A part that is not found leaves its Ref
// empty, and the code using it skips that part.
void UIMainMenuButtonEvent::FindParts() {
    engine::GameObject& root = gameObject();
    WeaponDotObj = Part<engine::GameObject>(root, "ClickButtonPlane/WeaponButton/DotImage");
    AchiNewObj = Part<engine::GameObject>(root, "AchievementButton/NewImage");
    startText = Part<engine::Text>(root, "Panel/Text");
    logoAnimation = Part<engine::GameObject>(root, "Panel/logo");
    vipHintObj = Part<engine::RectTransform>(root, "Panel/VIPHint/Image");
    vipHintImage = Part<engine::UIImage>(root, "Panel/VIPHint/Image");
    vipHintText = Part<engine::Text>(root, "Panel/VIPHint/Image/Text");
    freeLotteryCDText = Part<engine::Text>(root, "ClickButtonPlane/DailyLottery/Text");
    freeLotteryDotImage = Part<engine::GameObject>(root, "ClickButtonPlane/DailyLottery/DotImage");
    gear = Part<engine::GameObject>(root, "Panel/gear");
}

void UIMainMenuButtonEvent::Awake() {
    using engine::Tweens;
    FindParts();
    // The hook runs after FindParts, so a field it sets is not overwritten by the lookups, and
    // before the tweens below, which read those fields.
    AttachHook<UIMainMenuButtonEvent>::Run(gameObject());
    if (engine::Text* prompt = startText.Get()) {
        engine::Color faded = prompt->GetColor();
        faded.a = 0;
        // The prompt fades to zero alpha over 1.8 seconds and loops without end. An empty curve is
        // not applied, which leaves the tween its own default ease.
        auto breathing = engine::UITweens::ColorTo(*prompt, faded, 1.8f).SetLoops(-1);
        if (!breatingAc.Keys().empty()) breathing.SetEase(breatingAc);
    }
    if (engine::GameObject* logo = logoAnimation.Get()) {
        // In layout units, not world ones: the layout may still change for the screen's shape
        // (a tablet's), and the logo must come to rest where the layout puts it.
        if (auto* rect = logo->GetComponent<engine::RectTransform>()) {
            const engine::Vector2 rest = rect->AnchoredPosition();
            const float unit = std::fabs(logo->transform.LossyScale().x);
            const float world = logo->transform.Position().x;
            // Start where the logo's world x would be -10, converted to layout units by dividing
            // by the scale. With world x 0 and scale 0.01 the shift is (-10 - 0) / 0.01 = -1000,
            // the same shift used when the scale is zero and cannot be divided by.
            rect->SetAnchoredPosition({rest.x + (unit > 0 ? (-10 - world) / unit : -1000), rest.y});
            engine::UITweens::AnchorPos(*rect, rest, 0.2f).SetEase(engine::Ease::OutBack);
        }
        Tweens::DelayedCall(0.1f, [] {
            if (AudioManager* am = Managers::Audio()) am->PlaySFX(AUDIO_SFX::LOGO);
        });
    }
    engine::Ref<UIMainMenuButtonEvent> self(this);
    // Waits until the logo has settled, then reveals the star and the gear. The gear is activated
    // before its scale tween starts.
    Tweens::DelayedCall(1.9f, [self] {
        UIMainMenuButtonEvent* s = self.Get();
        if (!s) return;
        if (auto* star = s->gameObject().Find("Panel/star")) star->SetActive(true);
        if (engine::GameObject* g = s->gear.Get()) {
            g->SetActive(true);
            Tweens::Scale(*g, 1, 0.15f).SetEase(engine::Ease::OutBack);
        }
    });
    // With VIP closed in the configuration the button is hidden here, once. VipBtnSwitch returns
    // early in that case, so it does not undo this.
    if (Global::Exists())
        if (ConfigManager* cm = Global::Singleton().configManager.get();
            cm && cm->gameConfig.vip_open.value == 0)
            if (auto* vip = gameObject().Find("ClickButtonPlane/VIPButton")) vip->SetActive(false);
}

void UIMainMenuButtonEvent::OnEnable() {
    UIPanelSwitch* ps = Switcher();
    if (ps) ps->VipBtnSwitch();
    // Must come before RefreshCountdownLabel below, so that the label is written after the lottery
    // time has been asked for again.
    UpdateDialyLottery();
    if (ps) {
        SetActive(ps->goldObj, true);
        SetActive(ps->levelSettingObj, true);
        SetActive(ps->BackGround1, true);
        SetActive(ps->BackGround2, false);
    }
    SaveManager* save = Managers::Save();
    if (engine::Text* t = juiceTipNum.Get())
        t->text = std::to_string(save ? save->playerData.juices.size() : 0) + "/4";
    // On the first showing firstOpenGame is still 0, because CheckDots raises it only in the
    // delayed call below. The prompt can therefore appear from the second showing on.
    if (IsRateUsDue()) SetActive(rateUs, true);
    RefreshCountdownLabel();
    engine::Ref<UIMainMenuButtonEvent> self(this);
    // Only if the menu is still showing: a screen opened over it at once (the sign-in calendar at
    // launch) must not get the menu's piggy button on top of it.
    engine::Tweens::DelayedCall(0.1f, [self] {
        if (UIMainMenuButtonEvent* s = self.Get(); s && s->gameObject().ActiveInHierarchy())
            EventManager::TriggerEvent(EVENT_TYPE::OnExitToMenu);
    });
    engine::Tweens::DelayedCall(0.1f, [self] {
        if (UIMainMenuButtonEvent* s = self.Get()) s->CheckDots();
    });
}

// The level test is strict: level 3 is not enough, level 4 is. Without a save manager the prompt
// is never due.
bool UIMainMenuButtonEvent::IsRateUsDue() const {
    SaveManager* save = Managers::Save();
    return firstOpenGame > 0 && save && save->playerData.rateus == 0 &&
           save->playerData.level.GetValue() > kRateUsAfterLevel &&
           save->IsWeaponUnlocked(kRateUsWeapon);
}

// Undoes what OnEnable set: the counters and level setting are hidden and the two backgrounds
// change places again.
void UIMainMenuButtonEvent::OnDisable() {
    if (UIPanelSwitch* ps = Switcher()) {
        SetActive(ps->levelSettingObj, false);
        SetActive(ps->goldObj, false);
        SetActive(ps->BackGround1, false);
        SetActive(ps->BackGround2, true);
    }
    EventManager::TriggerEvent(EVENT_TYPE::OnMainMenuDisable);
}

void UIMainMenuButtonEvent::Update() {
    const engine::PointerState& pointer = engine::UIModule::Get().LastPointer();
    engine::EventSystem* es = engine::EventSystem::Current();
    // The event system has already chosen this press's selection: a button, or nothing. The
    // counters, the level plate and the juice box take their presses: they are not the board.
    // While the rating prompt asks, a tap beside it answers nothing and starts nothing.
    engine::GameObject* hit = es ? es->Pointer().hit : nullptr;
    // These are matched by object name, so renaming one of them in the scene would let a tap on it
    // start the level.
    const bool onInfo = hit && (hit->name == "Coin" || hit->name == "Diamond" ||
                                hit->name == "JuiceBox" || hit->name == "Plate");
    const bool asking = rateUs.Get() && rateUs->ActiveInHierarchy();
    // Without an event system nothing can start, since there is no telling whether the press
    // landed on a button.
    if (pointer.pressed && es && !es->CurrentSelected() && !onInfo && !asking) {
        if (UIPanelSwitch* ps = Switcher()) {
            if (AchievementBoard* board = ps->Achievements()) board->InitTheGameNewAchiment();
            ps->PanelSwitch(UITool::MainMenuPanel, UITool::GameMenuPanel, UIAnEnum::nll);
            if (SocialAndStats* st = Managers::Stats()) st->OnFirstPlayGame();
            // The menu has just handed over to the game panel, so the rest of this frame's menu
            // work is skipped.
            return;
        }
    }
    if (engine::GameObject* g = gear.Get(); g && g->ActiveInHierarchy())
        g->transform.Rotate({0, 0, -5});
    const float dt = engine::Time::deltaTime();
    // The countdown is lowered by frame time while this menu updates. UpdateDialyLottery asks
    // TimeIntercept again on showing and on regained focus, to make up for time when no frames ran
    // here.
    if (UIPanelSwitch* ps = Switcher()) ps->DailyFreeLotteryCD -= dt;
    labelClock_ += dt;
    // The text is rebuilt about once a second instead of every frame, as it shows whole seconds
    // only.
    if (labelClock_ >= 1) {
        labelClock_ = 0;
        RefreshCountdownLabel();
    }
}

void UIMainMenuButtonEvent::OnApplicationFocus(bool focused) {
    if (focused && gameObject().ActiveInHierarchy()) UpdateDialyLottery();
}

void UIMainMenuButtonEvent::PlayClick() const {
    if (AudioManager* am = Managers::Audio()) am->PlaySFX(AUDIO_SFX::CLICK);
}

void UIMainMenuButtonEvent::WeaponButtonClickEvent() {
    PlayClick();
    // OpenNextMenu, unlike PanelSwitch, records this menu as the opener, so the weapon panel can
    // come back by passing an empty target.
    if (UIPanelSwitch* ps = Switcher())
        ps->OpenNextMenu(UITool::MainMenuPanel, UITool::WeaponBarMenuPanel);
    if (SocialAndStats* st = Managers::Stats()) st->OnButtonClick("Main_Weapon");
}

void UIMainMenuButtonEvent::PresentButtonClickEvent() {
    PlayClick();
    if (UIPanelSwitch* ps = Switcher()) {
        // Cleared before the switch, because PanelSwitch activates the target at once and code run
        // by that activation should already see the new value.
        ps->isFirstOpenSinginMenu = false;
        ps->PanelSwitch(UITool::MainMenuPanel, UITool::SingInMenuPanel, UIAnEnum::flick);
    }
    if (SocialAndStats* st = Managers::Stats()) st->OnButtonClick("Main_Gift");
}

void UIMainMenuButtonEvent::AchievementButtonClickEvent() {
    PlayClick();
    if (UIPanelSwitch* ps = Switcher())
        ps->PanelSwitch(UITool::MainMenuPanel, UITool::AchimentMenuPanel, UIAnEnum::flick);
    if (SocialAndStats* st = Managers::Stats()) st->OnButtonClick("Main_Achievement");
}

void UIMainMenuButtonEvent::SettingButtonClickEvent() {
    PlayClick();
    if (UIPanelSwitch* ps = Switcher())
        ps->PanelSwitch(UITool::MainMenuPanel, UITool::SettingMenuPanel, UIAnEnum::flick);
    engine::Log::Line("***SETTINGBUTTON***");
}

void UIMainMenuButtonEvent::VipButtonEvent() {
    PlayClick();
    if (UIPanelSwitch* ps = Switcher())
        ps->OpenNextMenu(UITool::MainMenuPanel, UITool::VipMenuPanel);
}

void UIMainMenuButtonEvent::FreeLotteryButtonEvent() {
    PlayClick();
    if (UIPanelSwitch* ps = Switcher())
        ps->PanelSwitch(UITool::MainMenuPanel, UITool::DailyLotteryMenuPanel, UIAnEnum::nll);
    EventManager::TriggerEvent(EVENT_TYPE::OnShowHidePigBankMainBtn, false);
}

// Slides the hint in and out: it rises from vipHintOriginPos to 0 in 0.3 seconds, stays until 1.3,
// and is back at 1.5. The image and the text fade on the same timing.
void UIMainMenuButtonEvent::OwnedVIPBtnEvent() {
    using engine::Tweens;
    using engine::UITweens;
    engine::RectTransform* bubble = vipHintObj.Get();
    if (!bubble) return;
    if (auto* hint = bubble->gameObject().Parent()) hint->SetActive(true);
    bubble->gameObject().SetActive(true);
    // A second tap restarts the hint. Without the kill, the delayed return from the earlier tap
    // would pull the bubble away too soon.
    Tweens::Kill(bubble);
    bubble->SetAnchoredPosition(vipHintOriginPos);
    UITweens::AnchorPos(*bubble, {0, 0}, 0.3f);
    UITweens::AnchorPos(*bubble, vipHintOriginPos, 0.2f).SetDelay(1.3f);
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(vipHintImage.Get()),
                               static_cast<engine::Graphic*>(vipHintText.Get())}) {
        if (!g) continue;
        // The fades belong to the image and the text, not to the bubble's rectangle, so each needs
        // its own kill before alpha restarts at zero.
        Tweens::Kill(g);
        g->SetAlpha(0);
        UITweens::Fade(*g, 1, 0.3f);
        UITweens::Fade(*g, 0, 0.2f).SetDelay(1.3f);
    }
}

void UIMainMenuButtonEvent::UpdateDialyLottery() {
    if (UIPanelSwitch* ps = Switcher())
        if (TimeIntercept* ti = ps->TI.Get()) ti->GetFreeDailyLotteryTime();
    TimeRemaining();
}

// Splits the remaining seconds into hour, minute and secound. For 3725.8 the hour is 3725 / 3600 =
// 1, the rest within the hour is 125.8, and that gives minute 125 / 60 = 2 and secound 125 % 60 =
// 5. When the spin is free all three are zero and the marker and label are left as they are.
void UIMainMenuButtonEvent::TimeRemaining() {
    UIPanelSwitch* ps = Switcher();
    TimeIntercept* ti = ps ? ps->TI.Get() : nullptr;
    if (ti && ti->isDailyFreeLottery) {
        hour = minute = secound = 0;
        return;
    }
    SetActive(freeLotteryDotImage, false);
    if (engine::Text* t = freeLotteryCDText.Get()) t->gameObject().SetActive(true);
    const float cd = ps ? ps->DailyFreeLotteryCD : 0.f;
    const float withinHour = std::fmod(cd, 3600.f);
    hour = static_cast<int>(std::trunc(cd)) / 3600;
    minute = static_cast<int>(std::trunc(withinHour)) / 60;
    secound = static_cast<int>(std::trunc(withinHour)) % 60;
}

void UIMainMenuButtonEvent::ShowDialyTime(engine::Text& text, float time) {
    (void)time;
    // Brings the three fields up to date from DailyFreeLotteryCD before they are formatted.
    TimeRemaining();
    text.text = FormatCountdown(hour, minute, secound);
}

// Picks between the two texts by isDailyFreeLottery, not by whether the countdown has reached
// zero. Without a TimeIntercept it shows the countdown.
void UIMainMenuButtonEvent::RefreshCountdownLabel() {
    engine::Text* t = freeLotteryCDText.Get();
    if (!t) return;
    UIPanelSwitch* ps = Switcher();
    TimeIntercept* ti = ps ? ps->TI.Get() : nullptr;
    if (ti && ti->isDailyFreeLottery) {
        LangManager* lm = Managers::Lang();
        t->text = lm ? lm->GetTranslation("ui_main_daily_spin") : "Free Spin";
        return;
    }
    ShowDialyTime(*t, ps ? ps->DailyFreeLotteryCD : 0.f);
}

bool UIMainMenuButtonEvent::CheckWeaponDot() {
    SaveManager* save = Managers::Save();
    // The callback is tested before it is called, because calling an empty std::function throws.
    const bool show = (save && !save->playerData.newEquipWeapons.empty()) ||
                      (IsMeetLotteryConditionsery && IsMeetLotteryConditionsery());
    SetActive(WeaponDotObj, show);
    return show;
}

// Hides the lottery and achievement markers first, then shows again those whose condition holds,
// so a marker whose reason has passed does not linger.
void UIMainMenuButtonEvent::CheckDots() {
    SetActive(freeLotteryDotImage, false);
    SetActive(AchiNewObj, false);
    UIPanelSwitch* ps = Switcher();
    if (TimeIntercept* ti = ps ? ps->TI.Get() : nullptr; ti && ti->isDailyFreeLottery)
        SetActive(freeLotteryDotImage, true);
    // The first pass only marks that the menu has been shown and leaves the weapon marker
    // untouched; later passes check it. The same counter gates IsRateUsDue.
    if (firstOpenGame == 0) {
        firstOpenGame = 1;
    } else {
        CheckWeaponDot();
        ++firstOpenGame;
    }
    if (AchievementBoard* board = ps ? ps->Achievements() : nullptr; board && board->IsNewAllAchi())
        SetActive(AchiNewObj, true);
}

}  // namespace tw
