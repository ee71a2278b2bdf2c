/*
 * Runs the menu entry to the challenge mode. OnEnable decides whether the mode is open and keeps
 * the answer in needUpdate, which sets the sprite and the timer text and lets Update refresh the
 * countdown. A click tests the level afresh and then changes mode, shows the offline notice or
 * plays the locked hint.
 */
#include "game/challenge/ChallengeMainButton.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"
#include "game/app/Global.h"
#include "game/app/Managers.h"
#include "game/challenge/ChallengeUITool.h"
#include "game/data/SaveManager.h"
#include "game/play/GameModeSwitch.h"
#include "game/play/PlayConfig.h"

namespace tw {

bool ChallengeMainButton::IsOpen() {
    return PlayConfig::CurrentLevel() >= kUnlockLevel;
}

void ChallengeMainButton::OnEnable() {
    needUpdate = IsOpen();
    // Zero makes the first Update refresh the countdown without waiting.
    nextUpdate = 0;
    if (engine::UIImage* img = btnMain.Get())
        img->sprite = needUpdate ? btnSpriteNormal : btnSpriteGray;
    ChallengeUITool::SetText(timer, needUpdate ? ChallengeUITool::PeriodCountdown()
                                               : ChallengeUITool::Translate("main_6"));
    PlayerData* player = PlayConfig::Player();
    const bool teach = needUpdate && player && player->challenge_tutorial != 1;
    ChallengeUITool::Show(tutorial, teach);
    ChallengeUITool::Show(tutorialText, teach);
    if (teach && tutorial && tutorialPos) {
        engine::GameObject& hand = *tutorial;
        // Stops a move left from an earlier enable, which would pull the hand against the new one.
        engine::Tweens::Kill(hand.transform);
        engine::Tweens::Move(hand, tutorialPos->transform.Position(), 0.3f).SetDelay(0.3f);
    }
    if (engine::RectTransform* hint = NotSufficientFundsHintObj.Get())
        hint->gameObject().SetActive(false);
}

void ChallengeMainButton::Update() {
    if (!needUpdate) return;
    const float now = static_cast<float>(engine::Runtime::Current().RealTime());
    if (now < nextUpdate) return;
    // One refresh a second: a refresh at 12.4 sets the next one for 13.4.
    nextUpdate = now + 1;
    ChallengeUITool::SetText(timer, ChallengeUITool::PeriodCountdown());
}

void ChallengeMainButton::OnClickButton() {
    if (IsOpen()) {
        if (engine::Platform::Device().IsNetworkReachable()) {
            if (GameModeSwitch* sw =
                    Global::Exists() ? Global::Singleton().modeSwitch.Get() : nullptr)
                sw->ChangeMode(GAME_MODE::CHALLENGE);
            // The tutorial counts as done only on this path, so an offline click leaves the hand
            // showing for the next try.
            if (SaveManager* save = Managers::Save()) {
                save->playerData.challenge_tutorial = 1;
                save->SaveData();
            }
            ChallengeUITool::Show(tutorial, false);
            ChallengeUITool::Show(tutorialText, false);
        } else if (Global::Exists()) {
            Global::Singleton().ShowNotice(ChallengeUITool::Translate("tip_1"));
        }
    } else {
        ShowLockedHint();
    }
    ChallengeUITool::Button("challenge_Main");
}

// Restarts the hint from its hidden pose at each call: by default it slides from y = -150 to 0 in
// 0.3 s, turns back at 1.5 s and has faded out at 1.7 s. Earlier tweens are killed first, as their
// delayed return would cut the new showing short.
void ChallengeMainButton::ShowLockedHint() {
    engine::RectTransform* hint = NotSufficientFundsHintObj.Get();
    if (!hint) return;
    hint->gameObject().SetActive(true);
    engine::Tweens::Kill(hint);
    hint->SetAnchoredPosition(NotSufficientFundsHintOriginPos);
    engine::UITweens::AnchorPos(*hint, {0, 0}, 0.3f);
    engine::UITweens::AnchorPos(*hint, NotSufficientFundsHintOriginPos, 0.2f).SetDelay(1.5f);
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(NotSufficientFundsHintImage.Get()),
                               static_cast<engine::Graphic*>(NotSufficientFundsHintText.Get())}) {
        if (!g) continue;
        engine::Tweens::Kill(g);
        g->SetAlpha(0);
        engine::UITweens::Fade(*g, 1, 0.3f);
        engine::UITweens::Fade(*g, 0, 0.2f).SetDelay(1.5f);
    }
}

}  // namespace tw
