/*
 * Steers the achievement screens by sending pointer taps to the UI. Each Update picks the one
 * panel that needs attention, lets it settle, and makes at most one tap, so collecting several
 * tiers is spread over many frames. HasWork decides whether the main menu needs opening up for
 * this, and the same test is handed to the menu's own tapper as a reason to wait, so that the two
 * bots do not compete for the menu.
 */
#include "game/bot/AchievementAutoPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIModule.h"
#include "game/app/GameOptions.h"
#include "game/bot/AutoPlayerScreens.h"
#include "game/bot/MenuAutoTapper.h"
#include "game/rewards/UIAchimentMenuButtonEvent.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UITool.h"

namespace tw {
namespace {

bool Visible(engine::GameObject* go) {
    return go && go->ActiveInHierarchy();
}

bool Pressable(engine::GameObject* go) {
    auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
    return Visible(go) && b && b->IsInteractable();
}

}  // namespace

AchievementAutoPlayer* AchievementAutoPlayer::AttachIfRequested(engine::GameObject& go) {
    const GameOptions opt = GameOptions::Current();
    if (!opt.autoplay) return nullptr;
    if (auto* existing = go.GetComponent<AchievementAutoPlayer>()) return existing;
    for (const std::string* name : {&UITool::AchimentMenuPanel, &UITool::NewAchimentShowPanel})
        AutoPlayerScreens::handledElsewhere.insert(*name);
    return &go.AddComponent<AchievementAutoPlayer>();
}

// Every link from the panel switch to the groups may be null. The menu is looked up only when the
// groups exist, which implies that ps does too, and a null menu fails the first test below before
// groups is used.
bool AchievementAutoPlayer::HasWork() const {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    AchievementBoard* board = ps ? ps->Achievements() : nullptr;
    auto* panel = dynamic_cast<UIAchimentMenuButtonEvent*>(board);
    AchievementGroups* groups = panel ? panel->Groups() : nullptr;
    engine::GameObject* menu = groups ? mainPanel_.Get(*ps) : nullptr;
    // The rating prompt covers the menu's buttons: its own bot answers it first.
    return Visible(menu) && !Visible(engine::Runtime::Current().Find("Canvas/RateUs")) &&
           groups->AnyCurrentReached();
}

void AchievementAutoPlayer::HookOtherBots() {
    engine::Ref<AchievementAutoPlayer> self(this);
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    engine::GameObject* menu = ps ? ps->Panel(UITool::MainMenuPanel) : nullptr;
    // Until the menu exists and carries its tapper, hookedMenu_ stays false and Update tries again
    // on the next frame. Once hooked it is not repeated, as that would add the condition a second
    // time.
    if (auto* tapper = menu ? menu->GetComponent<MenuAutoTapper>() : nullptr;
        !hookedMenu_ && tapper) {
        // The condition may outlive this bot, so it holds a Ref and answers false once the bot is
        // gone, leaving the tapper free to go on.
        tapper->waitWhile.push_back([self] { return self.Get() && self.Get()->HasWork(); });
        hookedMenu_ = true;
    }
}

engine::GameObject* AchievementAutoPlayer::VisiblePanel(UIPanelSwitch& ps) const {
    // The order is a priority: the notice of new tiers, then the achievement panel, and the main
    // menu only if a tier is waiting there.
    for (PanelLookup& lookup : achievementPanels_)
        if (engine::GameObject* p = lookup.Get(ps); Visible(p)) return p;
    return HasWork() ? mainPanel_.Get(ps) : nullptr;
}

void AchievementAutoPlayer::Tap(engine::GameObject& target) {
    engine::GameObject* canvasGo = engine::Runtime::Current().Find("Canvas");
    auto* canvas = canvasGo ? canvasGo->GetComponent<engine::Canvas>() : nullptr;
    // Without a canvas nothing is sent and sinceTap_ is not reset, so the tap is tried again on
    // the next frame.
    if (!canvas) return;
    engine::Log::Write("autoplay: tap ", target.name);
    engine::UIModule::Get().FeedPointer(
        {canvas->WorldToScreen(target.transform.Position()), true, false, true});
    sinceTap_ = 0;
}

void AchievementAutoPlayer::DriveAchievements(engine::GameObject& panel) {
    auto* board = panel.GetComponent<UIAchimentMenuButtonEvent>();
    if (!board) return;
    // Ready tiers sort first, so the first pressable collect button is in view.
    for (auto& r : board->allObjList)
        if (engine::GameObject* award = r.Get() ? r.Get()->Find("GetImage/AwardButton") : nullptr;
            Pressable(award)) {
            Tap(*award);
            return;
        }
    // Reached only when no row has a pressable collect button, so the panel is closed after the
    // last reward. With three tiers ready, three calls collect and a later one goes back.
    if (engine::GameObject* back = panel.Find("BackButton")) Tap(*back);
}

void AchievementAutoPlayer::Update() {
    // Counted before the early returns, so the gap between taps also runs during a fade, while
    // shownFor_ stands still.
    sinceTap_ += engine::Time::deltaTime();
    if (!hookedMenu_) HookOtherBots();
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    if (!ps || !engine::EventSystem::Current()) return;  // taps are lost during a fade
    engine::GameObject* panel = VisiblePanel(*ps);
    // A change of panel, including to none, restarts the settling time. A panel that stays up gets
    // its first tap after 0.9 s and further ones at least 0.4 s apart.
    if (panel != shown_.Get()) {
        shown_ = panel;
        shownFor_ = 0;
    }
    shownFor_ += engine::Time::deltaTime();
    if (!panel || shownFor_ < kSettle || sinceTap_ < kBetweenTaps) return;
    if (panel->name == UITool::NewAchimentShowPanel) {
        if (engine::GameObject* get = panel->Find("GetButton"); Pressable(get)) Tap(*get);
    } else if (panel->name == UITool::AchimentMenuPanel) {
        DriveAchievements(*panel);
    } else if (engine::GameObject* open = panel->Find("AchievementButton"); Pressable(open)) {
        Tap(*open);
    }
}

}  // namespace tw
