#include "game/bot/AutoPlayerRewards.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/app/GameOptions.h"
#include "game/app/TimeIntercept.h"
#include "game/bot/AutoPlayerScreens.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UITool.h"
#include "game/services/TestAdOverlay.h"

namespace tw {
namespace {

bool Visible(engine::GameObject* go) {
    return go && go->ActiveInHierarchy();
}

}  // namespace

AutoPlayerRewards* AutoPlayerRewards::AttachIfRequested(engine::GameObject& go) {
    const GameOptions opt = GameOptions::Current();
    if (!opt.autoplay) return nullptr;
    if (auto* existing = go.GetComponent<AutoPlayerRewards>()) return existing;
    auto& bot = go.AddComponent<AutoPlayerRewards>();
    // With no ads (--ads none) no offer can be paid: the bot declines them as a player would.
    bot.takeSecondSpin = opt.autoplayContinue && !opt.adsOff;
    for (const std::string* name :
         {&UITool::JuiceLotteryMenuPanel, &UITool::DailyLotteryMenuPanel, &UITool::SingInMenuPanel})
        AutoPlayerScreens::handledElsewhere.insert(*name);
    return &bot;
}

bool AutoPlayerRewards::TapWhenReady(engine::GameObject& panel, const char* path, float after) {
    engine::GameObject* target = panel.Find(path);
    if (!Visible(target) || shownFor_ < after) return false;
    if (auto* b = target->GetComponent<engine::Button>(); b && !b->IsInteractable()) return false;
    // Once, and again only if the tap seems to have been lost.
    if (lastTapped_ == path && sinceTap_ < 3) return true;
    AutoPlayerScreens::TapObject(*target);
    lastTapped_ = path;
    sinceTap_ = 0;
    return true;
}

void AutoPlayerRewards::Update() {
    const float dt = static_cast<float>(engine::Runtime::Current().DeltaTime());
    sinceTap_ += dt;
    if (!engine::EventSystem::Current()) return;  // during a fade taps are lost
    if (TestAdOverlay::Showing()) return;
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    if (!ps) return;
    engine::GameObject* panel = nullptr;
    for (PanelLookup& lookup : panels_)
        if (engine::GameObject* p = lookup.Get(*ps); Visible(p)) panel = p;
    if (panel != shown_.Get()) {
        shown_ = panel;
        shownFor_ = 0;
        lastTapped_.clear();
    }
    shownFor_ += dt;
    if (!panel) return;
    if (panel->name == UITool::MainMenuPanel)
        OnMainMenu(*panel);
    else if (panel->name == UITool::SingInMenuPanel)
        OnSignIn(*panel);
    else
        OnWheel(*panel);
}

void AutoPlayerRewards::OnMainMenu(engine::GameObject& menu) {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    TimeIntercept* ti = ps ? ps->TI.Get() : nullptr;
    // Before the menu's own tap on the free area starts the next level.
    if (ti && ti->isDailyFreeLottery) TapWhenReady(menu, "ClickButtonPlane/DailyLottery", 0.5f);
}

void AutoPlayerRewards::OnWheel(engine::GameObject& panel) {
    if (Visible(panel.Find("GetWeaponImage"))) {
        TapWhenReady(panel, "GetWeaponImage/EquipButton", 1.5f);
        return;
    }
    if (TapWhenReady(panel, "SpinButton", 0.8f)) return;
    if (Visible(panel.Find("SpinButtonThree"))) {
        TapWhenReady(panel, takeSecondSpin ? "SpinButtonThree" : "CloseButton", 1.0f);
        return;
    }
    // A daily wheel with no free spin left: leave it.
    if (engine::GameObject* spin = panel.Find("SpinButton"); Visible(spin))
        if (auto* b = spin->GetComponent<engine::Button>(); b && !b->IsInteractable())
            TapWhenReady(panel, "BackButton", 1.0f);
}

void AutoPlayerRewards::OnSignIn(engine::GameObject& panel) {
    if (TapWhenReady(panel, "OKButton", 1.2f)) return;
    // Collected and not closing by itself: any press closes it.
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    if (ps && !ps->isFirstOpenSinginMenu) TapWhenReady(panel, "Backdrop", 2.5f);
}

}  // namespace tw
