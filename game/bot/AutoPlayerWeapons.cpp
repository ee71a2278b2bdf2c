/*
 * Leads the bot from the start of a level through the main menu to the weapon menu, where it draws
 * or watches coin videos, and then equips the prize. Update first completes a pending release or
 * swipe, then picks one visible panel and runs the step for it. The steps are tied together by
 * shared fields: pausing_ marks a level being left, while drew_ and videosThisVisit_ describe the
 * current visit and are cleared when the main menu's weapon button is tapped. Input is spread over
 * frames: Tap presses and the next Update releases, and StepDrag feeds one pointer state per
 * Update.
 */
#include "game/bot/AutoPlayerWeapons.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIModule.h"
#include "game/app/GameOptions.h"
#include "game/app/Managers.h"
#include "game/app/TimeIntercept.h"
#include "game/app/frame/EventManager.h"
#include "game/bot/AutoPlayerScreens.h"
#include "game/bot/MenuAutoTapper.h"
#include "game/data/SaveManager.h"
#include "game/play/GameManager.h"
#include "game/rewards/UIWeaponMenu.h"
#include "game/rewards/UIWeaponMenuButtonEvent.h"
#include "game/rewards/UIWeaponScrollView.h"
#include "game/rewards/WeaponShop.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UITool.h"
#include "game/services/AnotherAdManager.h"
#include "game/services/TestAdOverlay.h"

namespace tw {
namespace {

// Steps in a swipe, which together cover half the screen width.
constexpr int kDragFrames = 12;
const std::string kLotteryPanel = "WeaponLotteryPanel";

// Whether a screen other than the main menu is open over it (the sign-in at launch, a wheel).
bool MenuCovered(UIPanelSwitch& ps) {
    for (const auto& [name, ref] : ps.menuPanel) {
        engine::GameObject* p = ref.Get();
        if (p && p->ActiveInHierarchy() && name != UITool::MainMenuPanel && name != "GoldPanel" &&
            name != "UILevel")
            return true;
    }
    return false;
}

// Packs both currencies into one number that is only compared for equality: 2 coins and 5 diamonds
// give 2000011. A change in either one shows up as a changed balance.
long long Balance() {
    SaveManager* save = Managers::Save();
    return save ? static_cast<long long>(save->GetCoin()) * 1000003LL + save->GetDiamond() : 0;
}

engine::Vector2 ToScreen(const engine::Vector3& world) {
    engine::GameObject* canvasGo = engine::Runtime::Current().Find("Canvas");
    auto* canvas = canvasGo ? canvasGo->GetComponent<engine::Canvas>() : nullptr;
    return canvas ? canvas->WorldToScreen(world) : engine::Vector2{};
}

}  // namespace

AutoPlayerWeapons* AutoPlayerWeapons::AttachIfRequested(engine::GameObject& go) {
    const GameOptions opt = GameOptions::Current();
    if (!opt.autoplay) return nullptr;
    if (auto* existing = go.GetComponent<AutoPlayerWeapons>()) return existing;
    // Keeps the general close-button search in AutoPlayerScreens from shutting these two panels
    // while this bot is using them.
    for (const std::string* name : {&UITool::WeaponBarMenuPanel, &kLotteryPanel})
        AutoPlayerScreens::handledElsewhere.insert(*name);
    return &go.AddComponent<AutoPlayerWeapons>();
}

int AutoPlayerWeapons::AffordablePage() {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    UIWeaponMenu* menu = ps ? ps->wm.Get() : nullptr;
    if (!menu) return -1;
    // The dearest sheet first, as a player saving up would.
    for (int page : {2, 1, 0}) {
        // Pages count from 0, as the pager does, while the shop's catalog numbers and the BtnPanel
        // names count from 1.
        const int catalog = page + 1;
        const bool pay = WeaponShop::CanAfford(catalog) ||
                         (catalog == WeaponShop::kLegendSheet && WeaponShop::IsFreeDrawAvailable());
        if (pay && UIWeaponMenuButtonEvent::AllowLockUnequalZero(menu->Sheet(page))) return page;
    }
    return -1;
}

// True only in the frame in which the press is fed, so callers can tie a change of state to it. A
// hidden or disabled target, or a tap too soon after the last, gives false and can simply be tried
// again next frame.
bool AutoPlayerWeapons::Tap(engine::GameObject* target, float gap) {
    if (!Visible(target) || sinceTap_ < gap) return false;
    if (auto* b = target->GetComponent<engine::Button>(); b && !b->IsInteractable()) return false;
    engine::Log::Write("autoplay: tap ", target->name);
    // Down in this frame and up in the next, as a finger does: a screen that the release opens
    // must not see the press (the main menu would start a level).
    const engine::Vector2 at = ToScreen(target->transform.Position());
    engine::UIModule::Get().FeedPointer({at, true, true, false});
    releaseAt_ = at;
    releasePending_ = true;
    sinceTap_ = 0;
    return true;
}

void AutoPlayerWeapons::OnEnable() {
    EventManager::StartListening(EVENT_TYPE::OnGameStart, this, &AutoPlayerWeapons::OnGameStart);
    EventManager::StartListening(EVENT_TYPE::OnGameFinishLevel, this,
                                 &AutoPlayerWeapons::OnGameFinishLevel);
}

void AutoPlayerWeapons::OnDisable() {
    EventManager::StopListening(EVENT_TYPE::OnGameStart, this, &AutoPlayerWeapons::OnGameStart);
    EventManager::StopListening(EVENT_TYPE::OnGameFinishLevel, this,
                                &AutoPlayerWeapons::OnGameFinishLevel);
}

void AutoPlayerWeapons::OnGameStart() {
    sinceGameStart_ = 0;
}

void AutoPlayerWeapons::OnGameFinishLevel() {
    // visitDue_ stays set until a visit really starts, however many menus pass without one.
    if (++wonSinceVisit_ >= levelsBetweenVisits) visitDue_ = true;
}

bool AutoPlayerWeapons::WantsToShop() const {
    // With a draw in reach, visitDue_ plays no part. The balance check keeps the bot from
    // returning at once to a menu it has just left without drawing.
    if (AffordablePage() >= 0) return Balance() != leftEmptyAt_;
    AnotherAdManager* ads = Managers::Ads();
    return visitDue_ && ads && ads->IsRewardedAdAvailable() &&
           UIWeaponMenuButtonEvent::AllowLockUnequalZero(
               UIPanelSwitch::instan.Get() && UIPanelSwitch::instan.Get()->wm.Get()
                   ? UIPanelSwitch::instan.Get()->wm.Get()->Sheet(0)
                   : nullptr);
}

void AutoPlayerWeapons::StepDrag() {
    // A finger swipe across the sheets, one page towards dragDir_ (+1 = next page).
    const float w = static_cast<float>(engine::Screen::width());
    const float y = static_cast<float>(engine::Screen::height()) * 0.62f;
    const float from = w * (dragDir_ > 0 ? 0.75f : 0.25f);
    const float step = -static_cast<float>(dragDir_) * w * 0.5f / kDragFrames;
    // One step per call. With a width of 1080 and dragDir_ +1, from is 810 and step is -45: the
    // press is at 810, eleven moves run from 765 to 315, and the release comes at 270, 13 calls in
    // all.
    const engine::Vector2 at{from + step * static_cast<float>(dragFrames_), y};
    engine::PointerState s{at, drag_ == Drag::Start, drag_ != Drag::End, drag_ == Drag::End};
    engine::UIModule::Get().FeedPointer(s);
    ++dragFrames_;
    if (drag_ == Drag::Start)
        drag_ = Drag::Move;
    else if (drag_ == Drag::Move && dragFrames_ >= kDragFrames)
        drag_ = Drag::End;
    else if (drag_ == Drag::End) {
        drag_ = Drag::None;
        // The swipe counts as a tap here, so OnWeaponMenu waits a second before it swipes again.
        sinceTap_ = 0;
    }
}

// Gives the member initializer in the header access to a name that is local to this file.
const std::string& AutoPlayerWeapons::LotteryPanelName() {
    return kLotteryPanel;
}

void AutoPlayerWeapons::Update() {
    sinceTap_ += static_cast<float>(engine::Runtime::Current().DeltaTime());
    // Releases and swipes come before the checks for a fade or an ad, so a press that has begun is
    // always followed by its release. The return leaves each frame with one pointer state from
    // this bot.
    if (releasePending_) {
        releasePending_ = false;
        engine::UIModule::Get().FeedPointer({releaseAt_, false, false, true});
        return;
    }
    if (drag_ != Drag::None) {
        StepDrag();
        return;
    }
    if (!engine::EventSystem::Current()) return;  // taps are lost during a fade
    engine::Runtime& rt = engine::Runtime::Current();
    if (TestAdOverlay::Showing()) {
        sinceTap_ = 0;
        return;
    }
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    if (!ps) return;
    engine::GameObject* lottery = lotteryPanel_.Get(*ps);
    engine::GameObject* weapons = weaponsPanel_.Get(*ps);
    engine::GameObject* main = mainPanel_.Get(*ps);
    engine::GameObject* hud = hudPanel_.Get(*ps);
    // Counts only the frames that get this far, so time spent in a fade or a test ad does not use
    // up the 0.3 s that OnLevelStart allows.
    sinceGameStart_ += static_cast<float>(rt.DeltaTime());
    // Several of these can be visible together, so the order decides: the lottery before the
    // weapon menu, then the main menu, and the level's panel last.
    engine::GameObject* panel = Visible(lottery)   ? lottery
                                : Visible(weapons) ? weapons
                                : Visible(main)    ? main
                                : Visible(hud)     ? hud
                                                   : nullptr;
    if (panel != shown_.Get()) {
        shown_ = panel;
        shownFor_ = 0;
    }
    shownFor_ += static_cast<float>(rt.DeltaTime());
    if (!panel) return;
    if (panel == lottery)
        OnLottery(*panel);
    else if (panel == weapons)
        OnWeaponMenu(*panel);
    else if (panel == main)
        OnMainMenu(*panel);
    else
        OnLevelStart(*panel);
}

void AutoPlayerWeapons::OnMainMenu(engine::GameObject& menu) {
    // The tap has to fall between menuDelay and 0.9 s, before the menu tapper starts play at 1 s.
    // Within that window a failed condition is tried again each frame; after it, this showing of
    // the menu is given up.
    if (shownFor_ < menuDelay || shownFor_ > 0.9f || !WantsToShop()) return;
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    // The free spin goes first: the rewards bot takes it from this same menu.
    TimeIntercept* ti = ps ? ps->TI.Get() : nullptr;
    if (!ps || MenuCovered(*ps) || (ti && ti->isDailyFreeLottery)) return;
    // The challenge bot's showing: a second tap here would open the shop under its screen.
    if (MenuAutoTapper::holdOff && MenuAutoTapper::holdOff()) return;
    if (!Tap(menu.Find("ClickButtonPlane/WeaponButton"))) return;
    // The visit starts here, and only after a tap that was really fed; otherwise the due visit
    // would be lost.
    pausing_ = false;
    drew_ = false;
    videosThisVisit_ = 0;
    visitDue_ = false;
    wonSinceVisit_ = 0;
}

void AutoPlayerWeapons::OnLevelStart(engine::GameObject& hud) {
    // Only before the first throw of a level, so that nothing played is thrown away.
    engine::GameObject* quit = hud.Find("GoBackHint/BGImage/QuitButton");
    // Second half of leaving a level: the back button has been pressed, and the quit button of the
    // pause hint is awaited. pausing_ stays set until the weapon button is tapped in the main menu
    // or the wait runs out.
    if (pausing_) {
        if (Visible(quit)) Tap(quit, 0.8f);
        if (!Visible(quit) && sinceTap_ > 3) pausing_ = false;  // the pause did not come
        return;
    }
    GameManager* gm = Managers::Game();
    if (!gm || gm->GetGameStatus() != GAME_STATUS::WAIT_TO_START) return;
    // A level is left only for a draw it can pay, or for a saving visit after a few wins.
    const bool go = AffordablePage() >= 0 || wonSinceVisit_ >= levelsBetweenVisits;
    // Tap comes last because it acts, so the press is fed only when all the other conditions hold.
    // The visit that is due at launch does not make the bot leave a level, since go looks at
    // wonSinceVisit_, which is still 0 then.
    if (sinceGameStart_ < 0.3f && go && WantsToShop() && Tap(hud.Find("GoBackButton")))
        pausing_ = true;
}

// True means that videos are still to be had on this page, even in a frame where the tap has to
// wait, so the caller stays in the menu. Only a press that was fed counts towards videosPerVisit.
bool AutoPlayerWeapons::WatchCoinVideo(engine::GameObject& menu, int page) {
    AnotherAdManager* ads = Managers::Ads();
    if (page > 1 || videosThisVisit_ >= videosPerVisit || !ads || !ads->IsRewardedAdAvailable())
        return false;
    const std::string button = "BtnPanel" + std::to_string(page + 1) + "/Ordinary/ADAwardButton";
    if (Tap(menu.Find(button), 1.0f)) ++videosThisVisit_;
    return true;
}

void AutoPlayerWeapons::OnWeaponMenu(engine::GameObject& menu) {
    if (shownFor_ < drawDelay) return;
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    UIWeaponMenu* wm = ps ? ps->wm.Get() : nullptr;
    UIWeaponScrollView* pager = wm ? wm->sb.Get() : nullptr;
    if (!pager) return;
    // Worked out again each frame, so once the videos have earned enough for a draw, it is made in
    // the same visit.
    int want = drew_ ? -1 : AffordablePage();
    // Saving up: the coin videos of the classic sheet, towards its draw.
    if (want < 0 && !drew_ && pager->Page() <= 1 && WatchCoinVideo(menu, pager->Page())) return;
    // The last sheet is not used for videos, so the bot turns back towards the first. If no ad is
    // available there, WatchCoinVideo returns false and the bot leaves.
    if (want < 0 && !drew_ && pager->Page() > 1 && videosThisVisit_ < videosPerVisit) want = 0;
    if (want < 0) {
        // Remembered only when nothing was drawn; after a draw leftEmptyAt_ stays -1, so the next
        // affordable draw is not held back.
        if (!drew_) leftEmptyAt_ = Balance();
        Tap(menu.Find("BackButton"));
        return;
    }
    if (pager->Page() != want) {
        // Each swipe turns one page, so going from page 0 to page 2 takes two. The pause gives the
        // pager time to settle before its page is compared again.
        if (sinceTap_ < 1) return;
        drag_ = Drag::Start;
        dragFrames_ = 0;
        dragDir_ = want > pager->Page() ? 1 : -1;
        return;
    }
    const std::string panel = "BtnPanel" + std::to_string(want + 1);
    engine::GameObject* buttons = menu.Find(panel);
    // The VIP face goes first if it is visible, otherwise the ordinary one; the first child of
    // that face is what gets tapped.
    engine::GameObject* face = buttons ? buttons->Find("VIP") : nullptr;
    if (!Visible(face)) face = buttons ? buttons->Find("Ordinary") : nullptr;
    engine::GameObject* buy = face && face->ChildCount() > 0 ? face->GetChild(0) : nullptr;
    if (Tap(buy)) {
        drew_ = true;
        leftEmptyAt_ = -1;
    }
}

void AutoPlayerWeapons::OnLottery(engine::GameObject& lottery) {
    engine::GameObject* equip = lottery.Find("GetWeaponImage/EquipButton");
    if (!Visible(equip)) {
        // Held at 0 until the equip button appears, so equipDelay runs from that moment and not
        // from the opening of the panel, however long the reels take.
        shownFor_ = 0;
        return;
    }
    if (shownFor_ >= equipDelay) Tap(equip, 1.0f);
}

}  // namespace tw
