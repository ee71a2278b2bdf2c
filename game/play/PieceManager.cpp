/*
 * Takes a level through its waves. Init builds them all hidden, StartGame shows the first, and
 * CheckNextPiece hides a finished one, pays its juice and either ends the level or schedules the
 * next wave. The shared index drives this: it moves on as soon as a wave is finished, so during
 * the pause it already names the wave to come. OnPieceFinished then shows that wave and resumes
 * play.
 */
#include "game/play/PieceManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/app/frame/EventManager.h"
#include "game/app/frame/ResourceHelper.h"
#include "game/data/ConfigManager.h"
#include "game/play/GAME_STATUS.h"
#include "game/play/GameManager.h"
#include "game/play/Juicer.h"
#include "game/play/Piece.h"
#include "game/play/PlayConfig.h"
#include "game/skills/Skill.h"

namespace tw {

void PieceManager::OnCreate() {
    gameManager = gameObject().GetComponent<GameManager>();
}

Piece* PieceManager::LoadPiece(const std::string& name) {
    engine::GameObject* tmpl = ResourceHelper::LoadPiecePrefab(name);
    if (!tmpl) {
        engine::Log::Write("PieceManager: no piece '", name, "'");
        return nullptr;
    }
    engine::GameObject& go = engine::Resources::Instantiate(*tmpl, pieceRoot.Get());
    go.transform.SetLocalScale({1, 1, 1});
    go.transform.SetLocalPosition({0, 0, 0});
    // Waves stay hidden until ShowPiece activates them, so they don't turn before their time.
    go.SetActive(false);
    return go.GetComponent<Piece>();
}

void PieceManager::Init() {
    index = 0;
    ClearPieces();
    const LevelConfig* level = PlayConfig::Level(PlayConfig::CurrentLevel());
    if (!level) {
        engine::Log::Write("PieceManager: no level ", PlayConfig::CurrentLevel(), " in the window");
        return;
    }
    // Names that fail to load are skipped, so the number of waves is pieces.size(), not the length
    // of the level's list.
    for (const std::string& name : level->pieces)
        if (Piece* p = LoadPiece(name)) pieces.emplace_back(p);
}

void PieceManager::ShowPiece(int i, bool show) {
    // An index past the end is normal once the last wave is done, so it is ignored.
    if (i < 0 || i >= static_cast<int>(pieces.size())) return;
    if (Piece* p = pieces[i].Get()) p->gameObject().SetActive(show);
}

void PieceManager::StartGame() {
    ShowPiece(index, true);
}

void PieceManager::ContinueGame() {
    ShowPiece(index, true);
}

void PieceManager::OnGameFailed() {
    ShowPiece(index, false);
}

Piece* PieceManager::GetCurrentPiece() const {
    if (index < 0 || index >= static_cast<int>(pieces.size())) return nullptr;
    return pieces[index].Get();
}

bool PieceManager::CheckCurrentPieceFinished() const {
    Piece* p = GetCurrentPiece();
    return p && p->CheckFinished();
}

float PieceManager::GetProgress() const {
    int n = static_cast<int>(pieces.size());
    if (n == 0) return 0;
    Piece* p = GetCurrentPiece();
    float share = p ? p->GetProgress() : 0.f;
    // Each wave is an equal share: with four waves, index 1 and half its fruits cut, this gives
    // 0.25 + 0.125 = 0.375.
    return static_cast<float>(index) / n + (1.f / n) * share;
}

bool PieceManager::CheckNextPiece() {
    if (!CheckCurrentPieceFinished()) return false;
    int n = static_cast<int>(pieces.size());
    ShowPiece(index, false);
    index += 1;
    GameManager* gm = gameManager.Get();
    if (gm)
        if (Juicer* j = gm->juicer.Get()) j->CreateJuice(index < n);
    // Leaving START keeps KnifeManager::CreateKnife from putting up a knife during the change.
    if (gm) gm->SetGameStatus(GAME_STATUS::WAIT_PIECE_CHANGE);
    EventManager::TriggerEvent(EVENT_TYPE::OnStatsFinishPiece, EventArg(index));
    if (index == n) {
        ClearPieces();
        return true;
    }
    if (gm && gm->skill) gm->skill->ShowHideUI(false);
    LoadNextPiece();
    return false;
}

void PieceManager::LoadNextPiece() {
    engine::Ref<PieceManager> self(this);
    int expected = index;
    engine::Tweens::DelayedCall(1.5f, [self, expected] {
        PieceManager* pm = self.Get();
        // Drops a stale call: if the level was rebuilt or cleared during the delay, the index
        // differs or there is no wave to show.
        if (!pm || pm->index != expected || !pm->GetCurrentPiece()) return;
        pm->OnPieceFinished();
    });
}

void PieceManager::OnPieceFinished() {
    EventManager::TriggerEvent(EVENT_TYPE::OnStatsStartPiece, EventArg(index + 1));
    GameManager* gm = gameManager.Get();
    if (gm)
        if (Juicer* j = gm->juicer.Get()) j->InitPiece();
    ShowPiece(index, true);
    if (gm && gm->skill) gm->skill->ShowHideUI(true);
    // Status must be START before OnGameFinishPiece is raised, or the knife manager's handler
    // would create no knife.
    if (gm) gm->SetGameStatus(GAME_STATUS::START);
    EventManager::TriggerEvent(EVENT_TYPE::OnGameFinishPiece);
}

void PieceManager::DestroyCurrentPiece() {
    if (Piece* p = GetCurrentPiece()) {
        p->ReleasePooledFruits();
        engine::Runtime::Current().Destroy(&p->gameObject());
    }
}

void PieceManager::ClearPieces() {
    for (auto& ref : pieces)
        if (Piece* p = ref.Get()) {
            // Split fruits are children of the wave but belong to the pool, so they are handed
            // back before the wave's object is destroyed.
            p->ReleasePooledFruits();
            engine::Runtime::Current().Destroy(&p->gameObject());
        }
    pieces.clear();
}

void PieceManager::OnGameFinished() {
    ClearPieces();
}

}  // namespace tw
