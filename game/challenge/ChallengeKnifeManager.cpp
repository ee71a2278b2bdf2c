/*
 * Keeps the base launcher in step with the challenge hand. The owner is looked up by a cast at
 * each use, and its hand size and weapon id decide whether a knife is made and from which prefab.
 * With another kind of manager, or with an empty hand, no weapon is initialised and no
 * start-screen knife appears.
 */
#include "game/challenge/ChallengeKnifeManager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/challenge/ChallengeGameManager.h"
#include "game/data/ConfigManager.h"
#include "game/play/GAME_STATUS.h"
#include "game/play/Knife.h"
#include "game/play/KnifeIdleAnimation.h"
#include "game/play/PlayConfig.h"

namespace tw {

ChallengeGameManager* ChallengeKnifeManager::Owner() const {
    return dynamic_cast<ChallengeGameManager*>(gameManager);
}

bool ChallengeKnifeManager::HandEmpty() const {
    ChallengeGameManager* gm = Owner();
    return !gm || gm->HandSize() == 0;
}

void ChallengeKnifeManager::InitWeapon() {
    if (!HandEmpty()) KnifeManager::InitWeapon();
}

std::string ChallengeKnifeManager::GetKnifePrefabName() {
    ChallengeGameManager* gm = Owner();
    const WeaponConfig* w = gm ? PlayConfig::Weapon(gm->GetWeaponID()) : nullptr;
    return w ? w->image : "";
}

void ChallengeKnifeManager::CreateStartScreenKnife() {
    if (HandEmpty()) return;
    // A knife already held is reused: it is reset and glides back to its start position.
    if (!currentKnife) {
        Knife* k = SpawnKnife();
        if (!k) return;
        currentKnife = k;
    }
    Knife& k = *currentKnife;
    k.Reset(false);
    k.Resize();
    // The move may outlive the knife, so the callback holds a Ref and checks it.
    engine::Ref<Knife> held(&k);
    engine::Tweens::Move(k.gameObject(), k.startPos, 0.2f).OnComplete([held] {
        if (Knife* kk = held.Get()) KnifeIdleAnimation::PlayIdleAnimation(*kk, 0);
    });
}

void ChallengeKnifeManager::ChangeWeapon(const EventArg& parameter) {
    if (gameManager && gameManager->GetGameStatus() == GAME_STATUS::START)
        KnifeManager::ChangeWeapon(parameter);
}

}  // namespace tw
