/*
 * Runs the last-chance offer: picks a weapon, shows it and turns the player's choice into a
 * continue or give-up event. OnEnable sets weaponID, OnClickContinue starts the video, and the
 * finish event sends that same weapon on with OnGameContinue. The finish event is listened to from
 * OnEnable to OnDisable.
 */
#include "game/challenge/ChallengeUIContinue.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"
#include "game/app/CommonAnimations.h"
#include "game/app/Global.h"
#include "game/app/Managers.h"
#include "game/app/frame/EventManager.h"
#include "game/challenge/ChallengeConfig.h"
#include "game/challenge/ChallengeUITool.h"
#include "game/data/ConfigManager.h"
#include "game/data/RandomSource.h"
#include "game/data/SaveManager.h"
#include "game/play/GameManager.h"
#include "game/play/PlayConfig.h"
#include "game/services/AnotherAdManager.h"

namespace tw {

// Draws random ids until one is skilled and not in the hand. With hand {1, 5} and maxId 6 it draws
// from 2 to 6 and rejects 5; with maxId 0 the loop is skipped and 5 comes back, while an empty
// hand gives 1.
int ChallengeUIContinue::ChooseWeapon(const std::vector<int>& hand, int maxId,
                                      engine::Random& random) {
    // Bounded, so that a table without a free skilled weapon cannot stall the offer.
    for (int tries = 0; tries < 10000 && maxId >= 2; ++tries) {
        const int id = random.Range(2, maxId + 1);
        if (std::find(hand.begin(), hand.end(), id) == hand.end() &&
            ChallengeUITool::WeaponHasSkill(id))
            return id;
    }
    return hand.empty() ? 1 : hand.back();
}

void ChallengeUIContinue::OnEnable() {
    std::vector<int> hand;
    if (PlayerData* p = PlayConfig::Player())
        for (const FakeInt& id : p->challenge_weapons) hand.push_back(id.GetValue());
    const int maxId = Managers::Config() ? ChallengeConfig::MaxWeaponId(*Managers::Config()) : 0;
    weaponID.SetValue(ChooseWeapon(hand, maxId, RandomSource::Get()));
    if (engine::UIImage* img = weapon.Get()) {
        img->sprite = ChallengeUITool::WeaponImage(weaponID.GetValue());
        img->SetNativeSize();
        // The flag keeps later enablings from starting the animation again on the same object.
        if (!animated) CommonAnimations::UpAndDownAnimation(img->gameObject().transform);
        animated = true;
    }
    // Cancel takes clicks after 2 s, half a second after its text starts to fade in. Kill ends a
    // fade left from an earlier enabling, which would otherwise work against the alpha of 0.
    if (engine::Button* b = btnCancel.Get()) b->SetInteractable(false);
    if (engine::Text* t = btnCancelText.Get()) {
        engine::Tweens::Kill(t);
        t->SetAlpha(0);
        engine::UITweens::Fade(*t, 1, 2).SetDelay(1.5f);
    }
    engine::Ref<engine::Button> cancel(btnCancel);
    engine::Tweens::DelayedCall(2, [cancel] {
        if (engine::Button* b = cancel.Get()) b->SetInteractable(true);
    });
    awaitingReward = false;
    EventManager::StartListening(EVENT_TYPE::OnRewardAdFinish, this,
                                 &ChallengeUIContinue::OnRewardAdFinish);
}

void ChallengeUIContinue::OnDisable() {
    EventManager::StopListening(EVENT_TYPE::OnRewardAdFinish, this,
                                &ChallengeUIContinue::OnRewardAdFinish);
}

void ChallengeUIContinue::Update() {
    if (engine::GameObject* l = light.Get()) {
        engine::Vector3 e = l->transform.LocalEulerAngles();
        // A fixed step per Update, not scaled by time, so the turning speed follows the frame
        // rate.
        l->transform.SetLocalEulerAngles({e.x, e.y, e.z + 1});
    }
}

void ChallengeUIContinue::OnClickContinue() {
    AnotherAdManager* ads = ChallengeUITool::Ads();
    if (!ads || !ads->CheckAdAvailable()) return;
    // Set before the ad is shown, so that a finish event raised during that call still counts.
    awaitingReward = true;
    ads->ShowRewardedAd("rev8");
    ChallengeUITool::Button("challenge_Lastchance");
}

void ChallengeUIContinue::OnRewardAdFinish() {
    // Ignores videos this offer did not start and a second event for the same one.
    if (!awaitingReward) return;
    awaitingReward = false;
    // Copied so that the delayed call needs nothing of this object, which may be gone by then.
    const int id = weaponID.GetValue();
    engine::Tweens::DelayedCall(
        0.1f, [id] { EventManager::TriggerEvent(EVENT_TYPE::OnGameContinue, EventArg(id)); });
}

void ChallengeUIContinue::OnClickCancel() {
    // The event is raised before the board is cleared, the reverse of the order in
    // ChallengeUIGame::OnClickCancel.
    EventManager::TriggerEvent(EVENT_TYPE::OnGameGiveUp);
    if (GameManager* gm = Global::Exists() ? Global::Singleton().gameManager.Get() : nullptr)
        gm->ClearGameBoard();
    if (AnotherAdManager* ads = ChallengeUITool::Ads()) ads->ShowInterstitialAd("ins8");
}

}  // namespace tw
