/*
 * Moves knives from the pool to the launcher, into the air and away again. CreateKnife fills
 * currentKnife, OnClick throws it, moves it to flyingKnifies and schedules the next one, and
 * Knife::OnReachEndPos reports back through OnKnifeReachEnd, which takes it off that list. The
 * active skill can step in when a knife is created, thrown or lands. Init must run first, since it
 * sets the controller and subscribes to the events that drive waves, weapon changes and the return
 * to the menu.
 */
#include "game/play/KnifeManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/app/PrefabPoolManager.h"
#include "game/app/frame/EventManager.h"
#include "game/data/ConfigManager.h"
#include "game/play/GAME_STATUS.h"
#include "game/play/GameManager.h"
#include "game/play/Knife.h"
#include "game/play/KnifeIdleAnimation.h"
#include "game/play/PlayConfig.h"
#include "game/skills/Skill.h"
#include "game/skills/SkillBase.h"

namespace tw {

KnifeManager::~KnifeManager() {
    if (listening) OnRemove();
}

KnifeManager::KnifeManager() {
    flyingKnifies.reserve(4 * kPoolSize);
    clearing_.reserve(4 * kPoolSize);
}

void KnifeManager::Init(GameManager& owner) {
    gameManager = &owner;
    InitWeapon();
    // A repeated Init rebuilds the weapon's pool but must not subscribe the handlers twice.
    if (listening) return;
    EventManager::StartListening(EVENT_TYPE::OnGameFinishPiece, this,
                                 &KnifeManager::OnGameFinishPiece);
    EventManager::StartListening(EVENT_TYPE::OnSkillReady, this, &KnifeManager::OnSkillReady);
    EventManager::StartListening(EVENT_TYPE::OnChangeWeapon, this, &KnifeManager::ChangeWeaponSlot);
    EventManager::StartListening(EVENT_TYPE::OnExitToMenu, this, &KnifeManager::OnExitToMenu);
    EventManager::StartListening(EVENT_TYPE::OnGameStart, this, &KnifeManager::OnStartGame);
    listening = true;
}

void KnifeManager::OnRemove() {
    EventManager::StopListening(EVENT_TYPE::OnGameFinishPiece, this,
                                &KnifeManager::OnGameFinishPiece);
    EventManager::StopListening(EVENT_TYPE::OnSkillReady, this, &KnifeManager::OnSkillReady);
    EventManager::StopListening(EVENT_TYPE::OnChangeWeapon, this, &KnifeManager::ChangeWeaponSlot);
    EventManager::StopListening(EVENT_TYPE::OnExitToMenu, this, &KnifeManager::OnExitToMenu);
    EventManager::StopListening(EVENT_TYPE::OnGameStart, this, &KnifeManager::OnStartGame);
    listening = false;
    if (currentKnife) ClearKnifies();
}

std::string KnifeManager::GetKnifePrefabName() {
    if (const WeaponConfig* w = PlayConfig::Weapon(PlayConfig::EquippedWeapon())) return w->image;
    return "";
}

void KnifeManager::ClearKnifePool() {
    PrefabPoolManager::Singleton().ClearPool(PREFAB_TYPE::KNIFE);
}

void KnifeManager::InitWeapon() {
    ClearKnifePool();
    auto& pools = PrefabPoolManager::Singleton();
    std::string name = GetKnifePrefabName();
    if (name.empty()) return;
    for (int i = 0; i < kPoolSize; ++i) {
        engine::GameObject* go = pools.SpawnObject(name, PREFAB_TYPE::KNIFE, kPoolSize);
        if (!go) return;
        if (Knife* k = go->GetComponent<Knife>()) k->Init();
        pools.DespawnObject(go, PREFAB_TYPE::KNIFE);
    }
}

Knife* KnifeManager::SpawnKnife() {
    std::string name = GetKnifePrefabName();
    if (name.empty()) return nullptr;
    engine::GameObject* go = PrefabPoolManager::Singleton().SpawnObject(name, PREFAB_TYPE::KNIFE);
    if (!go) return nullptr;
    Knife* k = go->GetComponent<Knife>();
    if (!k) {
        // An object without a Knife is of no use here, so it goes back to the pool instead of
        // being left in the scene.
        PrefabPoolManager::Singleton().DespawnObject(go, PREFAB_TYPE::KNIFE);
        return nullptr;
    }
    if (gameManager)
        if (engine::GameObject* root = gameManager->knifeRoot.Get()) go->SetParent(root);
    return k;
}

void KnifeManager::ChangeWeapon(const EventArg&) {
    ClearKnifePool();
    if (Knife* k = currentKnife.Get()) engine::Runtime::Current().Destroy(&k->gameObject());
    // Without this reset CreateStartScreenKnife would find a knife in place and not spawn one of
    // the new weapon.
    currentKnife.Reset();
    InitWeapon();
    CreateStartScreenKnife();
}

void KnifeManager::CreateStartScreenKnife() {
    if (!currentKnife) {
        Knife* k = SpawnKnife();
        if (!k) return;
        currentKnife = k;
    }
    Knife& k = *currentKnife;
    k.Reset(false);
    // Must follow Reset, which kills running tweens and puts the knife at startPos; the
    // zero-length move then lifts it to the start screen's spot.
    engine::Tweens::Move(k.gameObject(), {0, -1.6f, 0}, 0);
}

void KnifeManager::CreateKnife() {
    // Delayed calls from OnClick can arrive after play has stopped, for instance while waves
    // change; they end here.
    if (!gameManager || gameManager->GetGameStatus() != GAME_STATUS::START) return;
    Knife* k = currentKnife.Get();
    if (!k) {
        k = SpawnKnife();
        if (!k) return;
        k->Reset(false);
        KnifeIdleAnimation::PlayIdleAnimation(*k, 0);
    } else {
        // Resize kills the knife's tweens, so it has to come before the move. The knife already
        // shown, such as the start screen's at y -1.6, then glides to startPos, and bobbing waits
        // for the arrival because both drive its y.
        k->Resize();
        engine::Ref<Knife> self(k);
        engine::Tweens::Move(k->gameObject(), k->startPos, 0.2f).OnComplete([self] {
            if (Knife* kk = self.Get()) KnifeIdleAnimation::PlayIdleAnimation(*kk, 0);
        });
    }
    currentKnife = k;
    Skill* holder = gameManager->skill.get();
    if (holder && holder->CheckSKillReady() && holder->skill) {
        holder->skill->OnWeaponCreate(*k);
        holder->ShowSkillEffect(true);
    }
}

void KnifeManager::OnClick() {
    Knife* k = currentKnife.Get();
    if (!k || !k->ready) return;
    Skill* holder = gameManager ? gameManager->skill.get() : nullptr;
    // The shared copy keeps the skill usable after UseSkill, since next_knife_delay and
    // skilCreateKnife are still read below.
    std::shared_ptr<SkillBase> active = holder ? holder->skill : nullptr;
    bool handled = false;
    if (holder && holder->CheckSKillReady()) {
        if (active) handled = active->OnWeaponSkillGo(*k);
        holder->UseSkill();
    } else if (active) {
        handled = active->OnWeaponNormalGo(*k);
    }
    float nextDelay = active ? active->next_knife_delay : 0;
    bool stays = active && active->skilCreateKnife;
    // A skill that returns true has handled the throw itself, so the knife is neither launched nor
    // added to knifeFlies here.
    if (!handled) {
        // A plain knife gets its normal end point back, while one with a skill keeps the endPos it
        // has.
        if (!k->skill) k->endPos = k->originPosEnd;
        k->Go(0);
        knifeFlies += 1;
        PlayConfig::ReportFirstKnife();
    }
    // When the skill keeps the knife, it remains current: it doesn't join the flying list and no
    // successor is scheduled.
    if (stays) return;
    flyingKnifies.emplace_back(k);
    currentKnife.Reset();
    // The callback holds a bare this; life dies with the manager, so an expired pointer means the
    // call must be dropped.
    std::weak_ptr<char> alive = life;
    engine::Tweens::DelayedCall(nextDelay + PlayConfig::KnifeCreateDelay(), [this, alive] {
        if (!alive.expired()) CreateKnife();
    });
}

bool KnifeManager::OnKnifeReachEnd(Knife& knife) {
    Skill* holder = gameManager ? gameManager->skill.get() : nullptr;
    // Returning true makes Knife::OnReachEndPos stop at once, and the knife stays in
    // flyingKnifies.
    if (holder && holder->skill && holder->skill->onGoFired && holder->skill->OnWeaponEnd(knife))
        return true;
    auto it = std::find(flyingKnifies.begin(), flyingKnifies.end(), &knife);
    if (it != flyingKnifies.end()) flyingKnifies.erase(it);
    return false;
}

void KnifeManager::ClearKnifies() {
    // The waiting knife joins the list so that one loop puts away both it and those in the air.
    if (currentKnife) flyingKnifies.push_back(currentKnife);
    // Swapped out first: a knife put away may change the list of flying ones.
    clearing_.clear();
    clearing_.swap(flyingKnifies);
    for (auto& r : clearing_)
        if (Knife* k = r.Get()) {
            // OnClick ignores a knife that isn't ready, so a tap can't throw one being put away.
            k->ready = false;
            k->Disappear();
        }
    clearing_.clear();
    currentKnife.Reset();
}

void KnifeManager::OnStartGame() {
    knifeFlies = 0;
}

void KnifeManager::OnGameFinishPiece() {
    Skill* holder = gameManager ? gameManager->skill.get() : nullptr;
    if (holder && holder->skill && holder->skill->onCreateFired) {
        holder->skill->OnCreateRevert();
        holder->ShowSkillEffect(false);
    }
    currentKnife.Reset();
    // CreateKnife works just in status START, which PieceManager::OnPieceFinished sets before it
    // raises this event.
    CreateKnife();
}

void KnifeManager::OnSkillReady() {
    Skill* holder = gameManager ? gameManager->skill.get() : nullptr;
    // Covers a skill that becomes ready while a knife is already waiting; with none waiting,
    // CreateKnife equips the next one.
    if (Knife* k = currentKnife.Get())
        if (holder && holder->skill) holder->skill->OnWeaponCreate(*k);
}

void KnifeManager::OnExitToMenu() {
    CreateStartScreenKnife();
}

}  // namespace tw
