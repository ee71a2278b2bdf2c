/*
 * Runs a challenge game in which each life is one weapon of the player's hand. OnStartGame resets
 * the state and plays an entrance, whose callback sets up the board through ResetGame. A miss
 * takes a life and leads either to the next weapon's entrance or to failure, and OnGameContinue
 * resumes with one extra weapon. gameStatus decides whether a miss counts, and delayed steps go
 * through After, which ties them to the current playRun.
 */
#include "game/challenge/ChallengeGameManager.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/app/Global.h"
#include "game/app/frame/EventManager.h"
#include "game/challenge/ChallengeBonus.h"
#include "game/challenge/ChallengeKnifeManager.h"
#include "game/challenge/ChallengeUITool.h"
#include "game/data/SaveManager.h"
#include "game/play/GameUI.h"
#include "game/play/Juicer.h"
#include "game/play/Knife.h"
#include "game/play/KnifeManager.h"
#include "game/play/Piece.h"
#include "game/play/PieceManager.h"
#include "game/play/PlayConfig.h"
#include "game/skills/Skill.h"

namespace tw {

std::unique_ptr<KnifeManager> ChallengeGameManager::MakeKnifeManager() {
    return std::make_unique<ChallengeKnifeManager>();
}

void ChallengeGameManager::Awake() {
    GameManager::Awake();
    // Set after the base Awake, so that this bonus level, whose IsBonus is false, is the one left
    // in place.
    bonusLevel = &gameObject().AddComponent<ChallengeBonus>();
}

void ChallengeGameManager::OnEnable() {
    GameManager::OnEnable();
    ResetLife();
}

int ChallengeGameManager::HandSize() const {
    PlayerData* p = PlayConfig::Player();
    return p ? static_cast<int>(p->challenge_weapons.size()) : 0;
}

void ChallengeGameManager::ResetLife() {
    life.SetValue(HandSize());
}

// With a hand of 4, life 4 gives index 0 and life 3 gives index 1; life 0 gives 4, past the end,
// which GetWeaponID answers with 0.
int ChallengeGameManager::GetWeaponIndex() const {
    return HandSize() - life.GetValue();
}

int ChallengeGameManager::GetWeaponID() const {
    // After a continue the weapon from OnGameContinue counts, whatever the index says, until
    // OnStartGame clears it.
    if (continueWeapon) return continueWeapon->GetValue();
    PlayerData* p = PlayConfig::Player();
    const int i = GetWeaponIndex();
    if (!p || i < 0 || i >= static_cast<int>(p->challenge_weapons.size())) return 0;
    return p->challenge_weapons[static_cast<std::size_t>(i)].GetValue();
}

void ChallengeGameManager::AddSkillEnergy(int id) {
    GameManager::AddSkillEnergy(id);
}

// fn runs only if the manager still exists and playRun has not changed since the call was
// scheduled, so steps left over from another run are dropped.
void ChallengeGameManager::After(float delay, std::function<void(ChallengeGameManager&)> fn) {
    engine::Ref<GameManager> self(this);
    engine::Tweens::DelayedCall(delay, [self, run = playRun, fn = std::move(fn)] {
        auto* gm = static_cast<ChallengeGameManager*>(self.Get());
        if (gm && gm->playRun == run) fn(*gm);
    });
}

// In a hand of 3, the indexes 0, 1 and 2 give the entries 0, 1 and 4, as entry 4 belongs to the
// last weapon; an extra weapon starts from entry 5.
int ChallengeGameManager::StartAnimationEntry(bool extra) const {
    int entry = extra ? 5 : GetWeaponIndex();
    // The first weapon keeps its own entrance even when it is also the hand's only one.
    if ((extra || entry >= 1) && HandSize() == entry + 1) entry = 4;
    return std::clamp(entry, 0, kEntrances - 1);
}

void ChallengeGameManager::PlayStartAnimation(std::function<void()> callback, bool extra) {
    engine::SkeletonAnimation* anim =
        ChallengeUITool::At(startAnimation, static_cast<std::size_t>(StartAnimationEntry(extra)));
    if (anim) {
        anim->gameObject().SetActive(true);
        anim->ClearTracks();
        anim->SetAnimation(0, "animation", false);
    }
    // The callback runs after kEntranceTime even when there is no animation, so the game still
    // goes on; the Ref covers an animation destroyed in the meantime.
    engine::Ref<engine::SkeletonAnimation> shown(anim);
    After(kEntranceTime, [shown, callback = std::move(callback)](ChallengeGameManager&) {
        if (auto* a = shown.Get()) a->gameObject().SetActive(false);
        if (callback) callback();
    });
}

void ChallengeGameManager::ShowPieceRoot() {
    if (PieceManager* pm = pieceManager.Get())
        if (auto* root = pm->pieceRoot.Get()) root->SetActive(true);
}

void ChallengeGameManager::OnStartGame() {
    // Must come before the entrance is played, because StartAnimationEntry reads the life through
    // GetWeaponIndex: a full life gives index 0, the first weapon.
    ResetLife();
    continueWeapon.reset();
    score.SetValue(0);
    fail = false;
    if (skill) skill->ClearEnergy();
    EventManager::TriggerEvent(EVENT_TYPE::OnGameLifeRecharge);
    EventManager::TriggerEvent(EVENT_TYPE::OnLevelScoreChange, EventArg(0));
    if (auto* b = bottom.Get()) b->SetActive(true);
    if (Juicer* j = juicer.Get()) j->ClearJuices();
    engine::Ref<GameManager> self(this);
    PlayStartAnimation(
        [self] {
            if (auto* gm = self.Get()) static_cast<ChallengeGameManager*>(gm)->ResetGame(true);
        },
        false);
}

void ChallengeGameManager::ResetGame(bool createKnife) {
    ShowPieceRoot();
    EventManager::TriggerEvent(EVENT_TYPE::OnChangeWeapon, EventArg(GetWeaponID()));
    AddSkillEnergy(GetWeaponID());
    touchLock = false;
    PieceManager* pm = pieceManager.Get();
    // A pending continue skips Init, the progress reset and the start delay.
    if (continueGame) {
        continueGame = false;
        if (pm) pm->ContinueGame();
    } else {
        gameStatus = GAME_STATUS::WAIT_TO_START;
        if (pm) pm->Init();
        if (Juicer* j = juicer.Get()) j->InitPiece();
        EventManager::TriggerEvent(EVENT_TYPE::OnLevelProgressChange, EventArg(0.f));
        EventManager::TriggerEvent(EVENT_TYPE::OnStatsStartPiece, EventArg(1));
        // Play opens only after this delay; until then the status makes OnKnifeMiss return at
        // once.
        After(kStartDelay, [](ChallengeGameManager& gm) {
            gm.gameStatus = GAME_STATUS::START;
            if (PieceManager* p = gm.pieceManager.Get()) p->StartGame();
            PlayConfig::ReportEnterGame();
        });
        // START holds just while CreateKnife runs, then the wait for the delayed call above goes
        // on.
        gameStatus = GAME_STATUS::START;
        if (createKnife && knifeManager) knifeManager->CreateKnife();
        gameStatus = GAME_STATUS::WAIT_TO_START;
    }
    EventManager::TriggerEvent(EVENT_TYPE::OnLevelScoreChange, EventArg(score.GetValue()));
}

void ChallengeGameManager::OnKnifeHit(Knife* knife, engine::Transform* fruit) {
    AddScore(knife ? knife->combo : 0);
    ShowScore(knife, fruit);
    if (PieceManager* pm = pieceManager.Get())
        EventManager::TriggerEvent(EVENT_TYPE::OnLevelProgressChange, EventArg(pm->GetProgress()));
}

void ChallengeGameManager::OnKnifeMiss() {
    // Switching weapons, failing and continuing all leave START, so a second miss during those
    // steps costs no further life.
    if (gameStatus != GAME_STATUS::START) return;
    if (life.GetValue() > 0) life.Add(-1);
    EventManager::TriggerEvent(EVENT_TYPE::OnGameLifeChange, EventArg(life.GetValue()));
    if (GameUI* ui = gameUI.Get()) ui->ShowDead();
    // From life 2 a miss leaves 1 and the next weapon comes; from 1 it leaves 0 and the game
    // fails.
    if (life.GetValue() > 0) {
        SwitchToNextKnife();
        return;
    }
    gameStatus = GAME_STATUS::FAIL;
    PlayConfig::ReportFirstKnifeMiss();
    After(kFailDelay, [](ChallengeGameManager& gm) {
        gm.ClearGameBoard();
        PieceManager* pm = gm.pieceManager.Get();
        Piece* piece = pm ? pm->GetCurrentPiece() : nullptr;
        // Gives miss3 with three fruits left, or miss0 without a current piece.
        gm.failedReason = "miss" + std::to_string(piece ? piece->GetFruitRemainCount() : 0);
        if (pm) pm->OnGameFailed();
        EventManager::TriggerEvent(EVENT_TYPE::OnGameFailed,
                                   EventArg(pm ? pm->GetPassedLevel() + 1 : 1));
    });
}

// The life is already lowered here, so the entrance and GetWeaponID both refer to the next weapon.
// Play resumes after two waits in a row, kNextWeaponDelay and then the entrance.
void ChallengeGameManager::SwitchToNextKnife() {
    gameStatus = GAME_STATUS::WAIT_TO_START;
    if (knifeManager) knifeManager->ClearKnifies();
    After(kNextWeaponDelay, [](ChallengeGameManager& gm) {
        engine::Ref<GameManager> self(&gm);
        gm.PlayStartAnimation(
            [self] {
                auto* g = static_cast<ChallengeGameManager*>(self.Get());
                if (!g) return;
                g->gameStatus = GAME_STATUS::START;
                EventManager::TriggerEvent(EVENT_TYPE::OnChangeWeapon, EventArg(g->GetWeaponID()));
                g->AddSkillEnergy(g->GetWeaponID());
            },
            false);
    });
}

void ChallengeGameManager::OnGameContinue(const EventArg& parameter) {
    const int id = parameter.AsInt();
    continueWeapon = FakeInt(id);
    gameStatus = GAME_STATUS::PAUSED;
    // From 0 this leaves a single life, so the next miss fails the game again.
    life.Add(1);
    After(kContinueDelay, [id](ChallengeGameManager& gm) {
        if (auto* b = gm.bottom.Get()) b->SetActive(true);
        engine::Ref<GameManager> self(&gm);
        gm.PlayStartAnimation(
            [self, id] {
                auto* g = static_cast<ChallengeGameManager*>(self.Get());
                if (!g) return;
                if (PieceManager* pm = g->pieceManager.Get()) pm->ContinueGame();
                // Set before CreateKnife, which is called under START in ResetGame too.
                g->gameStatus = GAME_STATUS::START;
                EventManager::TriggerEvent(EVENT_TYPE::OnChangeWeapon, EventArg(id));
                g->AddSkillEnergy(id);
                if (g->knifeManager) g->knifeManager->CreateKnife();
                EventManager::TriggerEvent(EVENT_TYPE::OnGameLifeChange,
                                           EventArg(g->life.GetValue()));
                if (g->skill) g->skill->ShowHideUI(true);
            },
            true);
    });
}

}  // namespace tw
