/*
 * Turns the challenge table into an endless run of waves. LoadLevels parses the rows at creation,
 * Init queues a random piece of row 0, and CheckNextPiece drives the rest: it drops the finished
 * piece, loads one from the following row and shows it after a delay. The front of pieces is the
 * wave in play, and waveRun ties each delayed change to the Init it belongs to.
 */
#include "game/challenge/ChallengePieceManager.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/app/Managers.h"
#include "game/app/frame/EventManager.h"
#include "game/data/ChallengeListJson.h"
#include "game/data/ConfigManager.h"
#include "game/data/RandomSource.h"
#include "game/play/GAME_STATUS.h"
#include "game/play/GameManager.h"
#include "game/play/Juicer.h"
#include "game/play/Piece.h"
#include "game/play/PlayConfig.h"
#include "game/skills/Skill.h"

namespace tw {

void ChallengePieceManager::OnCreate() {
    PieceManager::OnCreate();
    if (ConfigManager* config = Managers::Config()) LoadLevels(config->challengeJson);
}

void ChallengePieceManager::LoadLevels(const ChallengeListJson& table) {
    challenge_levels.clear();
    repeat_start = 0;
    bool found = false;
    for (std::size_t i = 0; i < table.pieces.size(); ++i) {
        LevelConfig row;
        // Short id or repeat columns are filled in: the row at i = 4 without an id gets 5, and a
        // row without a flag gets 0.
        row.id = i < table.id.size() ? table.id[i] : static_cast<int>(i) + 1;
        row.type = i < table.repeat.size() ? table.repeat[i] : 0;
        std::stringstream in(table.pieces[i]);
        for (std::string name; std::getline(in, name, ',');)
            if (!name.empty()) row.pieces.push_back(name);
        // A flag on the first row leaves the loop at 0 and the search goes on.
        if (!found && row.type == 1 && i > 0) {
            repeat_start = static_cast<int>(i);
            found = true;
        }
        challenge_levels.push_back(std::move(row));
    }
}

int ChallengePieceManager::NextRow(int row) const {
    // With 10 rows and repeat_start 4, row 7 leads to 8, and row 8 leads back to 4 because 9 is
    // the last row.
    const int next = row + 1;
    // The table's last row is never played: the loop closes one row before it.
    return next >= static_cast<int>(challenge_levels.size()) - 1 ? repeat_start : next;
}

void ChallengePieceManager::PrepareRow(int row) {
    if (row < 0 || row >= static_cast<int>(challenge_levels.size())) return;
    const auto& names = challenge_levels[static_cast<std::size_t>(row)].pieces;
    if (names.empty()) {
        engine::Log::Write("ChallengePieceManager: row ", row, " of challenge_list has no piece");
        return;
    }
    const int pick = RandomSource::Get().Range(0, static_cast<int>(names.size()));
    if (Piece* p = LoadPiece(names[static_cast<std::size_t>(pick)])) pieces.emplace_back(p);
}

void ChallengePieceManager::Init() {
    ++waveRun;
    index = 0;
    passedLevel = 0;
    ClearPieces();
    level_index = 0;
    PrepareRow(0);
}

void ChallengePieceManager::RemoveCurrentPiece() {
    DestroyCurrentPiece();
    if (!pieces.empty()) pieces.erase(pieces.begin());
}

void ChallengePieceManager::PreloadNextLevel() {
    level_index = NextRow(level_index);
    PrepareRow(level_index);
}

void ChallengePieceManager::LoadRandomNextPiece() {
    ShowPiece(index, true);
}

bool ChallengePieceManager::CheckNextPiece() {
    if (!CheckCurrentPieceFinished()) return false;
    passedLevel += 1;
    // The removal comes first, so that the newly loaded piece moves to the front, where index 0
    // finds it.
    RemoveCurrentPiece();
    PreloadNextLevel();
    GameManager* gm = gameManager.Get();
    if (gm)
        if (Juicer* j = gm->juicer.Get()) j->CreateJuice(true);
    if (gm) gm->SetGameStatus(GAME_STATUS::WAIT_PIECE_CHANGE);
    // passedLevel is already raised: finishing the first wave reports 1 here and 2 when the next
    // one starts.
    EventManager::TriggerEvent(EVENT_TYPE::OnStatsFinishPiece, EventArg(passedLevel));
    engine::Ref<PieceManager> self(this);
    engine::Tweens::DelayedCall(kNextWaveDelay, [self, run = waveRun] {
        auto* pm = static_cast<ChallengePieceManager*>(self.Get());
        // Gives up when the manager is gone, Init has run since, or there is no piece to show.
        if (!pm || pm->waveRun != run || !pm->GetCurrentPiece()) return;
        EventManager::TriggerEvent(EVENT_TYPE::OnStatsStartPiece, EventArg(pm->passedLevel + 1));
        GameManager* g = pm->gameManager.Get();
        if (g)
            if (Juicer* j = g->juicer.Get()) j->InitPiece();
        pm->LoadRandomNextPiece();
        if (g && g->skill) g->skill->ShowHideUI(true);
        if (g) g->SetGameStatus(GAME_STATUS::START);
        EventManager::TriggerEvent(EVENT_TYPE::OnGameFinishPiece);
    });
    // False also when a wave was finished, since the change completes later in the delayed call.
    return false;
}

}  // namespace tw
