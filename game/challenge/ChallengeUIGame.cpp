/*
 * Runs the display during a challenge game: the row of lives, the score and the next rank to beat.
 * LayoutLives builds the lives with their marks off, and OnGameLifeChange then sets the marks.
 * Scores go through RefreshNext, which writes into the player's own ranking row and sorts the
 * manager's table, so playing changes the table itself and not just this screen.
 */
#include "game/challenge/ChallengeUIGame.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/Global.h"
#include "game/app/frame/EventManager.h"
#include "game/challenge/ChallengeToptenManager.h"
#include "game/challenge/ChallengeUIManager.h"
#include "game/challenge/ChallengeUITool.h"
#include "game/data/SaveManager.h"
#include "game/play/GameManager.h"
#include "game/play/PieceManager.h"
#include "game/play/PlayConfig.h"

namespace tw {

// Centres m lives around 0, with i counting from 0. In units of kLifeGap, m = 3 gives -1, 0, 1
// through the integer division, and m = 4 gives -1.5, -0.5, 0.5, 1.5.
float ChallengeUIGame::LifeX(int i, int m) {
    if (m % 2 == 1) return kLifeGap * static_cast<float>(i) - kLifeGap * static_cast<float>(m / 2);
    return (static_cast<float>(i) - static_cast<float>(m) / 2 + 0.5f) * kLifeGap;
}

int ChallengeUIGame::HandSize() const {
    PlayerData* p = PlayConfig::Player();
    return p ? static_cast<int>(p->challenge_weapons.size()) : 0;
}

void ChallengeUIGame::LayoutLives(int count) {
    engine::GameObject* first = objLife.Get();
    if (!first) return;
    // Life 0 is the template for the copies and stays, so a count below 1 still leaves one life;
    // only the copies of an earlier layout are destroyed.
    for (std::size_t i = 1; i < objLifes.size(); ++i)
        if (engine::GameObject* go = objLifes[i].Get()) engine::Runtime::Current().Destroy(go);
    objLifes.assign(1, engine::Ref<engine::GameObject>(first));
    while (static_cast<int>(objLifes.size()) < count) {
        engine::GameObject& copy = engine::Resources::Instantiate(*first, first->Parent());
        copy.transform.SetLocalScale({1, 1, 1});
        objLifes.emplace_back(&copy);
    }
    for (int i = 0; i < static_cast<int>(objLifes.size()); ++i) {
        engine::GameObject* go = objLifes[i].Get();
        if (!go) continue;
        if (auto* rt = go->GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition({LifeX(i, count), 0});
        for (const char* child : {"now", "alive"})
            if (auto* c = go->Find(child)) c->SetActive(false);
    }
    if (auto* bg = lifeBg.Get()) bg->SetSizeDelta({static_cast<float>(count) * 64 + 100, 87});
}

void ChallengeUIGame::OnEnable() {
    EventManager::StartListening(EVENT_TYPE::OnGameLifeChange, this,
                                 &ChallengeUIGame::OnGameLifeChange);
    EventManager::StartListening(EVENT_TYPE::OnLevelScoreChange, this,
                                 &ChallengeUIGame::OnLevelScoreChange);
    PlayerData* p = PlayConfig::Player();
    RefreshNext(p ? p->challenge_highscore.GetValue() : 0);
    ChallengeUITool::SetText(scoreText, "0");
}

void ChallengeUIGame::OnDisable() {
    EventManager::StopListening(EVENT_TYPE::OnGameLifeChange, this,
                                &ChallengeUIGame::OnGameLifeChange);
    EventManager::StopListening(EVENT_TYPE::OnLevelScoreChange, this,
                                &ChallengeUIGame::OnLevelScoreChange);
}

void ChallengeUIGame::OnGameLifeChange(const EventArg& parameter) {
    // The argument counts the lives left. With a hand of 5 and 3 left, current is 2: lives 0 and 1
    // show no mark, 2 shows both, 3 and 4 only "alive". With none left current is 5 and the marks
    // go off. This fits only when LayoutLives was given the hand's size.
    const int current = HandSize() - parameter.AsInt();
    for (int b = 0; b < static_cast<int>(objLifes.size()); ++b) {
        engine::GameObject* go = objLifes[b].Get();
        if (!go) continue;
        if (auto* now = go->Find("now")) now->SetActive(b == current);
        if (auto* alive = go->Find("alive")) alive->SetActive(b >= current);
    }
}

void ChallengeUIGame::OnLevelScoreChange(const EventArg& parameter) {
    const int score = parameter.AsInt();
    ChallengeUITool::SetText(scoreText, std::to_string(score));
    // The rank to beat follows the run once it passes the period best.
    PlayerData* p = PlayConfig::Player();
    // With a best of 500, a score of 300 passes on 500 and a score of 620 passes on 620.
    RefreshNext(std::max(score, p ? p->challenge_highscore.GetValue() : 0));
}

void ChallengeUIGame::RefreshNext(int score) {
    ChallengeUIManager* m = uiManager.Get();
    ChallengeToptenManager* table = m ? m->toptenManager.Get() : nullptr;
    ChallengeToptenPlayer* me = table ? table->Me() : nullptr;
    if (!me) return;
    me->score.SetValue(score);
    table->SortPlayers();
    // MyIndex is asked after the sort, which can move the row. Its index from 0 equals the rank
    // from 1 of the row above: index 4 gives k = 4 and players[3]. In first place k is 1 and the
    // player's own score is shown.
    const int k = std::max(1, table->MyIndex());
    ChallengeUITool::SetText(nextNo, ChallengeUITool::Ordinal(k));
    ChallengeUITool::SetText(
        nextScore,
        std::to_string(table->players[static_cast<std::size_t>(k - 1)].score.GetValue()));
}

void ChallengeUIGame::OnClickCancel() {
    GameManager* gm = Global::Exists() ? Global::Singleton().gameManager.Get() : nullptr;
    if (gm) {
        gm->ClearGameBoard();
        if (PieceManager* pm = gm->pieceManager.Get()) pm->OnGameFinished();
    }
    gameObject().SetActive(false);
    if (ChallengeUIManager* m = uiManager.Get()) m->ShowGold(true);
    // Raised last, after the calls that clear the board, hide this screen and show the gold.
    EventManager::TriggerEvent(EVENT_TYPE::OnGameGiveUp);
}

}  // namespace tw
