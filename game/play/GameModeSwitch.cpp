/*
 * Swaps the scene objects of two play modes under cover of screen fades. ChangeMode plays the
 * leaving side's fade forward and, kSwitchDelay later, swaps the objects through ShowObjects and
 * plays the other side's fade backwards. Both fades are fetched anew at every switch, so they
 * follow whatever their owners supply at that moment.
 */
#include "game/play/GameModeSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/app/Global.h"
#include "game/app/frame/EventManager.h"
#include "game/play/GameManager.h"
#include "game/play/PlayConfig.h"
#include "game/play/ScreenFade.h"

namespace tw {

void GameModeSwitch::Awake() {
    Global::Singleton().modeSwitch = this;
}

engine::Tween GameModeSwitch::GameFade() {
    engine::GameObject* screens = panelSwitch.Get();
    if (auto* fade = screens ? screens->GetComponent<ScreenFade>() : nullptr)
        return fade->ScreenFadeTween();
    // With no ScreenFade to ask, the stored tween is handed back, so the assignment in ChangeMode
    // leaves tweenGame as it was.
    return tweenGame;
}

engine::Tween GameModeSwitch::ChallengeFade() {
    if (auto* fade = dynamic_cast<ScreenFade*>(challengeUIManager.Get()))
        return fade->ScreenFadeTween();
    return tweenChallenge;
}

void GameModeSwitch::ShowObjects(bool normal) {
    for (auto& r : gameObjs)
        if (auto* go = r.Get()) go->SetActive(normal);
    for (auto& r : challengeObjs)
        if (auto* go = r.Get()) go->SetActive(!normal);
}

void GameModeSwitch::ChangeMode(GAME_MODE mode) {
    // The mode changes at once but the objects only 0.5 seconds later, so GetNowMode already names
    // the new mode while the old objects still show.
    nowMode = mode;
    tweenGame = GameFade();
    tweenChallenge = ChallengeFade();
    engine::Ref<GameModeSwitch> self(this);
    if (mode == GAME_MODE::NORMAL) {
        tweenChallenge.PlayForward();
        engine::Tweens::DelayedCall(kSwitchDelay, [self] {
            GameModeSwitch* s = self.Get();
            if (!s) return;
            s->ShowObjects(true);
            s->tweenGame.PlayBackwards();
            EventManager::TriggerEvent(EVENT_TYPE::OnChangeWeapon,
                                       EventArg(PlayConfig::EquippedWeapon()));
        });
    } else if (mode == GAME_MODE::CHALLENGE) {
        tweenGame.OnComplete([] {});
        tweenGame.PlayForward();
        if (GameManager* gm = Global::Singleton().gameManager.Get()) gm->ClearGameBoard();
        engine::Tweens::DelayedCall(kSwitchDelay, [self] {
            GameModeSwitch* s = self.Get();
            if (!s) return;
            s->ShowObjects(false);
            s->tweenChallenge.PlayBackwards();
        });
    }
}

}  // namespace tw
