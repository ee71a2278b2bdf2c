/*
 * Runs the rating prompt from the moment it is shown until the player answers. OnEnable resets the
 * stars, hints and buttons, OnClickStar records a zero-based choice in rate and reveals the rate
 * button, and both OnClickRate and OnClickThanks end in Answer, which saves that the player has
 * answered and hides the prompt. The delayed unlock of the decline button is held in timers_, so
 * OnDisable can cancel it.
 */
#include "game/rewards/UIRateUs.h"

#include <charconv>

#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/app/AudioManager.h"
#include "game/app/Managers.h"
#include "game/app/frame/AttachHook.h"
#include "game/data/SaveManager.h"
#include "game/services/SocialAndStats.h"

namespace tw {
namespace {

void PlayClick() {
    if (AudioManager* a = Managers::Audio()) a->PlaySFX(AUDIO_SFX::CLICK);
}

}  // namespace

void UIRateUs::Awake() {
    AttachHook<UIRateUs>::Run(gameObject());
}

void UIRateUs::OnEnable() {
    rate = -1;
    for (size_t k = 0; k < stars.size(); ++k) {
        engine::GameObject* star = stars[k].Get();
        if (!star) continue;
        star->SetActive(false);
        if (engine::GameObject* slot = star->Parent()) {
            // A scale tween left from an earlier showing would fight the new one, so it is killed
            // before the slot shrinks to zero. Slot k starts growing after 0.1 * k seconds, so the
            // slot at index 3 waits 0.3 seconds.
            engine::Tweens::Kill(slot->transform);
            slot->transform.SetLocalScale({0, 0, 0});
            engine::Tweens::Scale(*slot, 1, 0.2f)
                .SetEase(engine::Ease::OutBack)
                .SetDelay(0.1f * static_cast<float>(k));
        }
    }
    for (auto& a : animations)
        if (engine::GameObject* go = a.Get()) go->SetActive(true);
    if (engine::GameObject* go = btnTate.Get()) go->SetActive(false);
    if (engine::Button* b = btnThanks.Get()) b->SetInteractable(false);
    // The fade waits 2 seconds and lasts 1, so the label is fully visible just as the button
    // starts to respond at 3 seconds.
    if (engine::Text* t = textThanks.Get()) {
        t->SetAlpha(0);
        engine::UITweens::Fade(*t, 1, 1).SetDelay(kThanksFadeDelay);
    }
    engine::Ref<UIRateUs> self(this);
    timers_.push_back(engine::Tweens::DelayedCall(kThanksDelay, [self] {
        if (UIRateUs* s = self.Get())
            if (engine::Button* b = s->btnThanks.Get()) b->SetInteractable(true);
    }));
}

void UIRateUs::OnDisable() {
    for (auto& t : timers_) t.Kill();
    timers_.clear();
}

// The whole id must parse to a valid index: an empty id, "2x" or a number past the last star
// leaves the current choice untouched. Choosing index 2 shows stars 0 to 2 and hides the rest, so
// a lower second choice takes stars away again.
void UIRateUs::OnClickStar(const std::string& id) {
    int index = -1;
    auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), index);
    if (ec != std::errc() || end != id.data() + id.size() || index < 0 ||
        index >= static_cast<int>(stars.size()))
        return;
    rate = index;
    for (size_t k = 0; k < stars.size(); ++k)
        if (engine::GameObject* star = stars[k].Get())
            star->SetActive(static_cast<int>(k) <= index);
    for (auto& a : animations)
        if (engine::GameObject* go = a.Get()) go->SetActive(false);
    if (engine::GameObject* go = btnTate.Get()) go->SetActive(true);
    PlayClick();
}

void UIRateUs::OnClickRate() {
    if (rate < 0) return;
    // Four or five stars: the store page (on desktops its web page, opened without a shell).
    if (rate > 2) engine::Platform::Url().Open(kStorePage);
    // rate counts from zero, so a choice of 3 is reported as Rate_Star4.
    if (SocialAndStats* st = Managers::Stats())
        st->OnCustomEvent("Rate_Star" + std::to_string(rate + 1));
    PlayClick();
    Answer();
}

void UIRateUs::OnClickThanks() {
    if (SocialAndStats* st = Managers::Stats()) st->OnCustomEvent("Rate_Thanks");
    PlayClick();
    Answer();
}

void UIRateUs::Answer() {
    if (SaveManager* save = Managers::Save()) {
        save->playerData.rateus = 1;
        save->SaveData();
    }
    gameObject().SetActive(false);
}

}  // namespace tw
