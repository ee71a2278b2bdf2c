/*
 * Taps the rating prompt's ThanksButton and keeps the main menu's tapper waiting meanwhile. Update
 * first links the prompt to that tapper, trying each frame until it is found, then taps once the
 * button is interactable and the UI has an event system. If the bot is still running kRetry
 * seconds later, it taps again.
 */
#include "game/bot/RateUsAutoPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIModule.h"
#include "game/app/GameOptions.h"
#include "game/bot/MenuAutoTapper.h"

namespace tw {

RateUsAutoPlayer* RateUsAutoPlayer::AttachIfRequested(engine::GameObject& prompt) {
    const GameOptions opt = GameOptions::Current();
    if (!opt.autoplay) return nullptr;
    if (auto* existing = prompt.GetComponent<RateUsAutoPlayer>()) return existing;
    return &prompt.AddComponent<RateUsAutoPlayer>();
}

// hooked_ keeps its value: the tapper still holds the condition from an earlier showing, and
// hooking again would add a duplicate.
void RateUsAutoPlayer::OnEnable() {
    shown_ = 0;
    tapped_ = false;
}

void RateUsAutoPlayer::HookMenuTapper() {
    engine::GameObject* menu =
        engine::Runtime::Current().Find("Canvas/BasePanel/Panel/MainMenuPanel");
    auto* tapper = menu ? menu->GetComponent<MenuAutoTapper>() : nullptr;
    if (!tapper) return;
    engine::Ref<engine::GameObject> prompt(&gameObject());
    // Holding a Ref instead of this lets the tapper outlive the prompt; a destroyed or hidden
    // prompt no longer delays the tap.
    tapper->waitWhile.push_back([prompt] { return prompt.Get() && prompt->ActiveInHierarchy(); });
    hooked_ = true;
}

void RateUsAutoPlayer::Update() {
    if (!hooked_) HookMenuTapper();
    shown_ += engine::Time::deltaTime();
    engine::GameObject* thanks = gameObject().Find("Window/ThanksButton");
    auto* button = thanks ? thanks->GetComponent<engine::Button>() : nullptr;
    // Another bot's tap in the same frame can take this one's place: tap again if still asked.
    if (tapped_ && shown_ < kRetry) return;
    if (!button || !button->IsInteractable() || !engine::EventSystem::Current()) return;
    engine::GameObject* canvasGo = engine::Runtime::Current().Find("Canvas");
    auto* canvas = canvasGo ? canvasGo->GetComponent<engine::Canvas>() : nullptr;
    if (!canvas) return;
    engine::Log::Write("autoplay: tap ", thanks->name);
    engine::UIModule::Get().FeedPointer(
        {canvas->WorldToScreen(thanks->transform.Position()), true, false, true});
    tapped_ = true;
    shown_ = 0;
}

}  // namespace tw
