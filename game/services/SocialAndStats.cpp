/*
 * Translates bus events and direct calls from the screens into analytics calls, attaching level,
 * knife count and score as text. The constructor subscribes the private handlers and the
 * destructor takes the same pairs off again. Several first-time events are gated by flags in the
 * save record, while handlers such as OnFirstSignIn have no gate here and send whenever their
 * event fires. Level comes from the save manager and the play figures from PlayReadings, each with
 * a default when its source is absent.
 */
#include "game/services/SocialAndStats.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/app/Global.h"
#include "game/app/Managers.h"
#include "game/app/frame/EventManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"
#include "game/services/PlayReadings.h"

namespace tw {
// Every registration ties an event to this object and one member function. The destructor has to
// name the same pair, so an event added here needs its line there too, or the bus would keep a
// listener for a destroyed object.
SocialAndStats::SocialAndStats(engine::Analytics* sink) : analytics(sink) {
    using E = EVENT_TYPE;
    EventManager::StartListening(E::OnStatsStartPiece, this, &SocialAndStats::OnStatsStartPiece);
    EventManager::StartListening(E::OnStatsFinishPiece, this, &SocialAndStats::OnStatsFinishPiece);
    EventManager::StartListening(E::OnGameFailed, this, &SocialAndStats::OnGameFailed);
    EventManager::StartListening(E::OnCoinChanged, this, &SocialAndStats::OnCoinChanged);
    EventManager::StartListening(E::OnAchievementUnlock, this,
                                 &SocialAndStats::OnAchievementUnlock);
    EventManager::StartListening(E::OnAchievementUse, this, &SocialAndStats::OnAchievementUse);
    EventManager::StartListening(E::OnUnlockWeapon, this, &SocialAndStats::OnUnlockWeapon);
    EventManager::StartListening(E::OnChangeWeapon, this, &SocialAndStats::OnChangeWeapon);
    EventManager::StartListening(E::OnFirstOpen, this, &SocialAndStats::OnFirstOpen);
    EventManager::StartListening(E::OnRewardAdFinish, this, &SocialAndStats::OnRewardAdFinish);
    EventManager::StartListening(E::OpenSignIn, this, &SocialAndStats::OnOpenSignIn);
    EventManager::StartListening(E::OnFirstSignIn, this, &SocialAndStats::OnFirstSignIn);
    EventManager::StartListening(E::OnFirstLottery, this, &SocialAndStats::OnFirstLottery);
    EventManager::StartListening(E::OnFirstWeaponLottery, this,
                                 &SocialAndStats::OnFirstWeaponLottery);
}

SocialAndStats::~SocialAndStats() {
    using E = EVENT_TYPE;
    EventManager::StopListening(E::OnStatsStartPiece, this, &SocialAndStats::OnStatsStartPiece);
    EventManager::StopListening(E::OnStatsFinishPiece, this, &SocialAndStats::OnStatsFinishPiece);
    EventManager::StopListening(E::OnGameFailed, this, &SocialAndStats::OnGameFailed);
    EventManager::StopListening(E::OnCoinChanged, this, &SocialAndStats::OnCoinChanged);
    EventManager::StopListening(E::OnAchievementUnlock, this, &SocialAndStats::OnAchievementUnlock);
    EventManager::StopListening(E::OnAchievementUse, this, &SocialAndStats::OnAchievementUse);
    EventManager::StopListening(E::OnUnlockWeapon, this, &SocialAndStats::OnUnlockWeapon);
    EventManager::StopListening(E::OnChangeWeapon, this, &SocialAndStats::OnChangeWeapon);
    EventManager::StopListening(E::OnFirstOpen, this, &SocialAndStats::OnFirstOpen);
    EventManager::StopListening(E::OnRewardAdFinish, this, &SocialAndStats::OnRewardAdFinish);
    EventManager::StopListening(E::OpenSignIn, this, &SocialAndStats::OnOpenSignIn);
    EventManager::StopListening(E::OnFirstSignIn, this, &SocialAndStats::OnFirstSignIn);
    EventManager::StopListening(E::OnFirstLottery, this, &SocialAndStats::OnFirstLottery);
    EventManager::StopListening(E::OnFirstWeaponLottery, this,
                                &SocialAndStats::OnFirstWeaponLottery);
}

// Without a save manager the level counts as 1, so piece 2 is then labelled "1-2".
int SocialAndStats::Level() {
    SaveManager* s = Managers::Save();
    return s ? s->playerData.level.GetValue() : 1;
}

// The reading is tested before the call because calling an empty std::function throws.
int SocialAndStats::KnivesThrown() {
    return PlayReadings::knivesThrown ? PlayReadings::knivesThrown() : 0;
}

int SocialAndStats::Score() {
    return PlayReadings::score ? PlayReadings::score() : 0;
}

// The member pointer lets one routine serve any int flag of the record. With no save manager it
// answers false and the caller sends nothing. The flag is saved before the caller logs, so if the
// process ends in between, the event is lost rather than sent twice.
bool SocialAndStats::TakeFlag(int PlayerData::*flag) {
    SaveManager* s = Managers::Save();
    if (!s || s->playerData.*flag != 0) return false;
    s->playerData.*flag = 1;
    s->SaveData();
    return true;
}

// The level is read at the moment of the call. A piece's start and finish therefore get the same
// label only while the saved level stays the same between the two events.
std::string SocialAndStats::PieceLabel(int piece) const {
    return std::to_string(Level()) + "-" + std::to_string(piece);
}

void SocialAndStats::OnButtonClick(const std::string& name) {
    analytics.LogEvent("Button_" + name);
}

void SocialAndStats::OnCustomEvent(const std::string& name, const Attributes* dic) {
    analytics.LogEvent(name, dic);
}

// The attribute key itself tells the two cases apart, "firstload" or "load". With no runtime
// current the time is reported as 0.
void SocialAndStats::OnRecordStartTime(bool first) {
    const double seconds =
        engine::Runtime::HasCurrent() ? engine::Runtime::Current().RealTime() : 0.0;
    engine::Log::Write("Start time:", seconds);
    // The cast drops the fraction, so 3.9 seconds is sent as "3".
    Attributes a{{first ? "firstload" : "load", std::to_string(static_cast<long long>(seconds))}};
    analytics.LogEvent("CompleteLoading", &a);
}

// Tests the flag itself instead of using TakeFlag, because here both events go out before the flag
// is set and saved. If the process ends in between, they are sent again on the next run.
void SocialAndStats::OnFirstPlayGame() {
    SaveManager* s = Managers::Save();
    if (!s || s->playerData.firstPlayGame != 0) return;
    analytics.LogEvent("FirstPlayGame");
    OnRecordStartTime(true);
    s->playerData.firstPlayGame = 1;
    s->SaveData();
}

// Taking the flag first means the attributes are built only for the one event that is sent. Knife
// count and score are read now, so the play must still be in progress or both go out as 0.
void SocialAndStats::OnFirstDefeated() {
    if (!TakeFlag(&PlayerData::firstFail)) return;
    Attributes a{{"level", std::to_string(Level())},
                 {"knifies", std::to_string(KnivesThrown())},
                 {"score", std::to_string(Score())}};
    analytics.LogEvent("FirstFailed", &a);
}

void SocialAndStats::OnEnterMainMenu() {
    if (TakeFlag(&PlayerData::firstOpenMainMenu)) analytics.LogEvent("FirstEnterMenu");
}

void SocialAndStats::OnEnterGame() {
    if (TakeFlag(&PlayerData::firstOpenGameScene)) analytics.LogEvent("FirstEnterGame");
}

void SocialAndStats::OnFirstKnife() {
    if (TakeFlag(&PlayerData::firstFlyKnife)) analytics.LogEvent("FirstFlyKnife");
}

void SocialAndStats::OnFirstKnifeMiss() {
    if (!TakeFlag(&PlayerData::firstKnifeMiss)) return;
    Attributes a{{"level", std::to_string(Level())}, {"knifies", std::to_string(KnivesThrown())}};
    analytics.LogEvent("FirstKnifeMiss", &a);
}

void SocialAndStats::OnEnterContinuedScene() {
    if (TakeFlag(&PlayerData::firstOpenContinued)) analytics.LogEvent("FirstEnterContinue");
}

void SocialAndStats::OnBonusLevelFinish(int score) {
    Attributes a{{"level", std::to_string(Level())}, {"score", std::to_string(score)}};
    analytics.LogEvent("BonusLevelFinish", &a);
}

// At level 12, piece 3 begins under the label "12-3"; finish and fail build theirs the same way,
// which lets the three calls refer to one piece.
void SocialAndStats::OnStatsStartPiece(const EventArg& arg) {
    analytics.OnBegin(PieceLabel(arg.AsInt()));
}

void SocialAndStats::OnStatsFinishPiece(const EventArg& arg) {
    const std::string label = PieceLabel(arg.AsInt());
    analytics.OnComplete(label);
    // The label becomes part of the event name, so each piece gets its own event, such as
    // "Finish12-3".
    analytics.LogEvent("Finish" + label);
}

// Reports the failure twice: as the end of the piece, with the reason or "" when no reading is
// set, and as a KnifeMiss event. The "level" attribute here holds the whole label, such as "12-3",
// whereas OnFirstDefeated puts the plain level number under that key.
void SocialAndStats::OnGameFailed(const EventArg& arg) {
    const std::string label = PieceLabel(arg.AsInt());
    const std::string reason = PlayReadings::failedReason ? PlayReadings::failedReason() : "";
    analytics.OnFail(label, reason);
    Attributes a{{"level", label}, {"knifies", std::to_string(KnivesThrown())}};
    analytics.LogEvent("KnifeMiss", &a);
}

// The signed change is the number after the first comma, and text without a comma is ignored.
// "120,30" gives OnReward(30), while "120,-50" gives OnPurchase(-50) with the sign kept. Zero also
// takes the purchase branch.
void SocialAndStats::OnCoinChanged(const EventArg& arg) {
    const std::string& text = arg.AsText();
    const auto comma = text.find(',');
    if (comma == std::string::npos) return;
    const int change = std::atoi(text.c_str() + comma + 1);
    if (change > 0)
        analytics.OnReward(change);
    else
        analytics.OnPurchase(change);
}

void SocialAndStats::OnAchievementUnlock(const EventArg& arg) {
    analytics.LogEvent("AchievementUnlock", std::to_string(arg.AsInt()));
}

void SocialAndStats::OnAchievementUse(const EventArg& arg) {
    analytics.LogEvent("AchievementUse", std::to_string(arg.AsInt()));
}

// The weapon's type goes into the event name and its id into the value, so weapon 12 of type 3 is
// sent as "WeaponUnlock-3" with "12". The type stays 0 when there is no config manager or the id
// is not in its table.
void SocialAndStats::OnUnlockWeapon(const EventArg& arg) {
    const int id = arg.AsInt();
    int type = 0;
    if (ConfigManager* cm = Managers::Config()) {
        auto it = cm->weaponConfigs.find(id);
        if (it != cm->weaponConfigs.end()) type = it->second.type;
    }
    analytics.LogEvent("WeaponUnlock-" + std::to_string(type), std::to_string(id));
}

void SocialAndStats::OnChangeWeapon(const EventArg& arg) {
    analytics.LogEvent("WeaponChange", std::to_string(arg.AsInt()));
}

void SocialAndStats::OnFirstOpen() {
    analytics.LogEvent("FirstOpenGame");
}

void SocialAndStats::OnRewardAdFinish() {
    analytics.LogEvent("RewardAdFinish");
}

// The first opening on a save record sends two events, the general one and then the first-time
// one; later openings send just the general one.
void SocialAndStats::OnOpenSignIn() {
    analytics.LogEvent("OpenSignIn");
    if (TakeFlag(&PlayerData::firstOpenSignIn)) analytics.LogEvent("FirstOpenSignIn");
}

void SocialAndStats::OnFirstSignIn() {
    analytics.LogEvent("FirstSignIn");
}

void SocialAndStats::OnFirstLottery() {
    analytics.LogEvent("FirstJuiceLottery");
}

void SocialAndStats::OnFirstWeaponLottery() {
    analytics.LogEvent("FirstWeaponLottery");
}

}  // namespace tw
