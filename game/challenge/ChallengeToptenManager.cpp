/*
 * Simulates the challenge ranking: stored rivals have their scores updated for the hours that
 * passed between looks. RefreshTopten and OnDefeated both go through CheckSave, which loads the
 * table, grows it or closes and replaces it, and then appends the player's row; sorting and the
 * view follow. The steps share players and the stored json model. Rival growth has to come before
 * CreateMe and the sort, because AddScoreForOneHour takes the first kRivals entries of players for
 * rivals.
 */
#include "game/challenge/ChallengeToptenManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"
#include "game/app/Global.h"
#include "game/app/Managers.h"
#include "game/challenge/ChallengeConfig.h"
#include "game/challenge/ChallengeToptenScrollView.h"
#include "game/challenge/ChallengeUIManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/RandomSource.h"
#include "game/data/SaveManager.h"
#include "game/play/PlayConfig.h"

namespace tw {
namespace {

constexpr std::int64_t kHour = 3600;

engine::Random& Rng() {
    return RandomSource::Get();
}

const engine::Clock& LocalClock() {
    return engine::Platform::GetClock();
}

// A uniform pick from a list; 0 when it is empty.
int Pick(const std::vector<int>& list) {
    if (list.empty()) return 0;
    return list[static_cast<std::size_t>(Rng().Range(0, static_cast<int>(list.size())))];
}

// A uniform pick from a list among the ids not in held; 0 when none is left.
int PickUnheld(const std::vector<int>& list, const std::vector<int>& held) {
    std::vector<int> free;
    for (int id : list)
        if (std::find(held.begin(), held.end(), id) == held.end()) free.push_back(id);
    return Pick(free);
}

}  // namespace

std::int64_t ChallengeToptenManager::Now() {
    return Global::GetTimeStamp(true);
}

void ChallengeToptenManager::Awake() {
    EnsureSave();
    if (ConfigManager* config = Managers::Config()) ChallengeConfig::InitWeapons(*config);
    if (ChallengeConfig::names.names.empty()) ChallengeConfig::LoadNames();
}

void ChallengeToptenManager::EnsureSave() {
    if (toptenSave) return;
    SaveManager* save = Managers::Save();
    toptenSave = std::make_unique<ChallengeToptenSave>(save ? save->GetStore() : nullptr);
    toptenSave->toptenManager = this;
}

void ChallengeToptenManager::OnEnable() {
    RefreshTopten();
}

ChallengeToptenPlayer* ChallengeToptenManager::Me() {
    for (auto& p : players)
        if (p.me) return &p;
    return nullptr;
}

int ChallengeToptenManager::MyIndex() const {
    for (std::size_t i = 0; i < players.size(); ++i)
        if (players[i].me) return static_cast<int>(i);
    return -1;
}

int ChallengeToptenManager::Group() const {
    return toptenSave && toptenSave->json ? toptenSave->json->group : 0;
}

void ChallengeToptenManager::RefreshTopten() {
    CheckSave();
    SortPlayers();
    if (auto* view = scrollView.Get()) view->Init(*this);
    FakeLoading();
}

void ChallengeToptenManager::OnDefeated() {
    CheckSave();
    SortPlayers();
    if (auto* view = scrollView.Get()) view->OnDefeat();
}

void ChallengeToptenManager::SortPlayers() {
    // Stable, so that equal scores keep their order from one look to the next.
    std::stable_sort(players.begin(), players.end(), [](const auto& a, const auto& b) {
        return a.score.GetValue() > b.score.GetValue();
    });
}

// Leaves players holding the current rivals plus the player, unsorted. An expired period is first
// loaded and settled with its result; a missing or empty table that has not expired is replaced
// without one.
void ChallengeToptenManager::CheckSave() {
    EnsureSave();
    toptenSave->Load();
    const bool expired = toptenSave->CheckIsExpired(Now(), LocalClock());
    if (!toptenSave->json || expired || toptenSave->json->players.empty()) {
        if (expired) {
            LoadData();
            CheckLastResult();
        }
        CreateNewData();
        SaveTopten();
        CreateMe();
        return;
    }
    LoadData();
    CheckNeedAddScore();
    CreateMe();
}

void ChallengeToptenManager::LoadData() {
    players.clear();
    if (!toptenSave->json) return;
    for (const std::string& row : toptenSave->json->players)
        if (auto p = ChallengeToptenPlayer::FromRowString(row)) players.push_back(std::move(*p));
}

// Under an hour nothing is written, lastupdate included, so short looks add up: 40 minutes after
// the last update gives 0 hours, 70 minutes gives 1. In test mode each look counts as one hour.
void ChallengeToptenManager::CheckNeedAddScore() {
    auto& model = *toptenSave->json;
    const std::int64_t now = Now();
    const std::int64_t hours = ChallengeConfig::testMode ? 1 : (now - model.lastupdate) / kHour;
    if (hours <= 0) return;
    for (std::int64_t i = 0; i < hours; ++i) AddScoreForOneHour();
    model.lastupdate = now;
    SaveTopten();
}

void ChallengeToptenManager::CheckLastResult() {
    const auto& model = *toptenSave->json;
    // Growth stops at the end of the period, not at the present: with lastupdate 5.5 hours before
    // the end, the rivals get 5 more rounds however late the table is opened.
    const std::int64_t end =
        ChallengeToptenSave::PeriodEnd(model.lastupdate, model.type, LocalClock());
    for (std::int64_t h = (end - model.lastupdate) / kHour; h > 0; --h) AddScoreForOneHour();
    CreateMe();
    SortPlayers();
    // CreateMe has just added the player's row, so the index cannot be -1 here.
    const int index = MyIndex();
    // A copy, taken before the best score is cleared, so the final standing survives when players
    // is rebuilt.
    lastResult = PeriodResult{index, players[static_cast<std::size_t>(index)], model.group};
    engine::Log::Write("ChallengeToptenManager: the period of team ", model.group,
                       " closed with the player at rank ", index + 1);
    if (PlayerData* player = PlayConfig::Player()) {
        player->challenge_highscore.SetValue(0);
        player->challenge_weapons.clear();
        // Written now: the new table is stored at once, and the old best must not outlive it.
        if (SaveManager* save = Managers::Save()) save->SaveData();
    }
    if (auto* ui = uiManager.Get()) ui->ShowResult(*lastResult);
}

void ChallengeToptenManager::CreateNewData() {
    const engine::Clock& clock = LocalClock();
    const std::int64_t now = Now();
    ChallengeToptenSaveModel model;
    engine::CivilTime origin = clock.ToLocal(now);
    model.type = ChallengeToptenSave::KindOfDay(origin.weekday);
    // Moves to the Monday (type 1) or the Thursday of the week: with type 1 on weekday 3 the day
    // shifts by 1 - 3 = -2.
    origin.day += (model.type == 1 ? 1 : 4) - origin.weekday;
    origin.hour = origin.minute = origin.second = origin.millisecond = 0;
    // On a Sunday the counting origin (Monday) lies ahead: no growth yet, and the team number
    // is drawn as for the first hour.
    const std::int64_t hours =
        std::max<std::int64_t>(0, (now - clock.LocalToUtcSeconds(origin)) / kHour);
    // The clamp keeps base * 200 at 2,000,000,000 at most, inside an int. A table created 58 hours
    // into the period draws a team number from 5800 to 11599.
    const int base = static_cast<int>(std::clamp<std::int64_t>(hours, 1, 10'000'000));
    model.group = Rng().Range(base * 100, base * 200);
    model.lastupdate = now;
    // The model has to be in place before CreatePlayers, which writes the rivals' rows into it.
    // Those rows still hold score 0; the SaveTopten that follows in CheckSave replaces them with
    // the grown ones.
    toptenSave->json = std::move(model);
    CreatePlayers();
    for (std::int64_t i = 0; i < hours; ++i) AddScoreForOneHour();
}

void ChallengeToptenManager::CreatePlayers() {
    players.clear();
    toptenSave->json->players.clear();
    const auto& names = ChallengeConfig::names.names;
    const int count = static_cast<int>(names.size());
    std::vector<int> drawn;
    // Draws distinct names by redrawing repeats. The count test keeps the loop finite; with a
    // shorter table nothing is drawn and the rivals keep "Player1" to "Player14".
    while (count >= kRivals && static_cast<int>(drawn.size()) < kRivals) {
        const int i = Rng().Range(0, count);
        if (std::find(drawn.begin(), drawn.end(), i) == drawn.end()) drawn.push_back(i);
    }
    if (count < kRivals)
        engine::Log::Write("ChallengeToptenManager: the names table holds ", count,
                           " names; rivals without one keep a number");
    for (int index = 0; index < kRivals; ++index) {
        ChallengeToptenPlayer p = CreateNewPlayer(index);
        if (index < static_cast<int>(drawn.size()))
            p.name =
                ChallengeToptenPlayer::SanitizeName(names[static_cast<std::size_t>(drawn[index])]);
        toptenSave->json->players.push_back(p.ToRowString());
        players.push_back(std::move(p));
    }
}

ChallengeToptenPlayer ChallengeToptenManager::CreateNewPlayer(int index) {
    ChallengeToptenPlayer p;
    p.name = "Player" + std::to_string(index + 1);
    p.b = Rng().Range(0.5f, 1.f);
    p.weapons = GetStartWeapons(index, p.more);
    p.SulffeWeapons(Rng());
    // Zero marks a rival as not started: the first UpdateScore then gives a start score instead of
    // growing this one.
    p.score.SetValue(0);
    return p;
}

int ChallengeToptenManager::DrawUnheldWeapon(const std::vector<int>& held, int maxId) {
    // Ids 1 to maxId - 1; a bounded number of tries, so that a tiny table cannot stall.
    for (int tries = 0; tries < 1000 && maxId > 1; ++tries) {
        const int id = Rng().Range(1, maxId);
        if (std::find(held.begin(), held.end(), id) == held.end()) return id;
    }
    return 0;
}

// Builds the hand by index: 0 and 1 get ids 1 and 5, 2 and 3 add a rare one, 4 and 5 also a normal
// one, 6 and 7 a second rare one, which makes five. From 8 on, more is set and the five are one
// normal, one rare and three drawn from the ids below maxId. A pick of 0 means nothing was found
// and is not added, so a hand can be smaller.
std::vector<int> ChallengeToptenManager::GetStartWeapons(int index, bool& more) {
    const auto& normal = ChallengeConfig::normalWeapons;
    const auto& rare = ChallengeConfig::rareWeapons;
    std::vector<int> w;
    auto add = [&w](int id) {
        if (id > 0) w.push_back(id);
    };
    more = index >= 8;
    if (more) {
        add(Pick(normal));
        add(PickUnheld(rare, w));
        const int maxId =
            Managers::Config() ? ChallengeConfig::MaxWeaponId(*Managers::Config()) : 0;
        for (int i = 0; i < 3; ++i) add(DrawUnheldWeapon(w, maxId));
        return w;
    }
    w = {1, 5};
    if (index >= 4) add(Pick(normal));
    if (index >= 2) add(PickUnheld(rare, w));
    if (index >= 6) add(PickUnheld(rare, w));
    return w;
}

// One simulated hour: a random number of different rivals have their scores updated. Capping count
// at the rivals present lets the redraw loop end.
void ChallengeToptenManager::AddScoreForOneHour() {
    const int rivals = std::min<int>(kRivals, static_cast<int>(players.size()));
    const int count = std::min(rivals, Rng().Range(ChallengeConfig::scoreUpdateMinPlayer,
                                                   ChallengeConfig::scoreUpdateMaxPlayer + 1));
    std::vector<int> picked;
    while (static_cast<int>(picked.size()) < count) {
        const int i = Rng().Range(0, rivals);
        if (std::find(picked.begin(), picked.end(), i) == picked.end()) picked.push_back(i);
    }
    for (int i : picked) {
        auto& rival = players[static_cast<std::size_t>(i)];
        rival.UpdateScore(Rng());
        rival.SulffeWeapons(Rng());
    }
}

// Rebuilds the player's row from the save data; it is never read from the stored table. It goes in
// at the end, so with the stable sort the player ranks below rivals of equal score. The cleaned or
// generated name is written back to the player data, so later calls find the same one.
void ChallengeToptenManager::CreateMe() {
    players.erase(
        std::remove_if(players.begin(), players.end(), [](const auto& p) { return p.me; }),
        players.end());
    ChallengeToptenPlayer me;
    me.me = true;
    if (PlayerData* player = PlayConfig::Player()) {
        player->playername = ChallengeToptenPlayer::SanitizeName(player->playername);
        if (player->playername.empty())
            player->playername = "player" + std::to_string(Rng().Range(101, 99999));
        me.name = player->playername;
        me.score.SetValue(player->challenge_highscore.GetValue());
        for (const FakeInt& id : player->challenge_weapons) me.weapons.push_back(id.GetValue());
    }
    players.push_back(std::move(me));
}

void ChallengeToptenManager::SaveTopten() {
    auto& model = *toptenSave->json;
    model.players.clear();
    for (const auto& p : players)
        if (!p.me) model.players.push_back(p.ToRowString());
    toptenSave->Save();
}

// Hides the list for 0.3 to 1 s behind the loading object, then scrolls to two rows above the
// player: index 6 scrolls to 4, index 1 to 0. The place is read when the delay ends, and the Ref
// covers a manager destroyed meanwhile.
void ChallengeToptenManager::FakeLoading() {
    ChallengeToptenScrollView* view = scrollView.Get();
    ChallengeUIManager* ui = uiManager.Get();
    if (view) view->gameObject().SetActive(false);
    if (auto* l = loading.Get()) l->SetActive(true);
    if (ui) ui->ShowTeam(false);
    engine::Ref<ChallengeToptenManager> self(this);
    engine::Tweens::DelayedCall(Rng().Range(0.3f, 1.f), [self] {
        ChallengeToptenManager* m = self.Get();
        if (!m) return;
        if (auto* v = m->scrollView.Get()) {
            v->gameObject().SetActive(true);
            v->ScrollTo(std::max(0, m->MyIndex() - 2));
        }
        if (auto* l = m->loading.Get()) l->SetActive(false);
        if (auto* u = m->uiManager.Get()) u->ShowTeam(true);
    });
}

}  // namespace tw
