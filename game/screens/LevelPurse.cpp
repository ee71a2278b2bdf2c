/*
 * Adds up the coins and diamonds gained in a level by listening to game events while enabled. The
 * start of wave 1 clears both totals. Coin events carry their own change, but diamond events carry
 * none, so the gain is worked out against diamondBalance_.
 */
#include "game/screens/LevelPurse.h"

#include <cstdlib>

#include "game/app/Managers.h"
#include "game/app/frame/EventArg.h"
#include "game/app/frame/EventManager.h"
#include "game/data/SaveManager.h"
#include "game/screens/UIPanelSwitch.h"

namespace tw {
namespace {

int DiamondBalance() {
    SaveManager* save = Managers::Save();
    return save ? save->GetDiamond() : 0;
}

}  // namespace

LevelPurse* LevelPurse::Current() {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    return ps ? ps->gameObject().GetComponent<LevelPurse>() : nullptr;
}

void LevelPurse::OnEnable() {
    using E = EVENT_TYPE;
    // Taken before listening starts, so diamonds already held do not count as a gain.
    diamondBalance_ = DiamondBalance();
    EventManager::StartListening(E::OnStatsStartPiece, this, &LevelPurse::OnWaveStart);
    EventManager::StartListening(E::OnCoinChanged, this, &LevelPurse::OnCoinChanged);
    EventManager::StartListening(E::OnDiamondChanged, this, &LevelPurse::OnDiamondChanged);
}

void LevelPurse::OnDisable() {
    using E = EVENT_TYPE;
    EventManager::StopListening(E::OnStatsStartPiece, this, &LevelPurse::OnWaveStart);
    EventManager::StopListening(E::OnCoinChanged, this, &LevelPurse::OnCoinChanged);
    EventManager::StopListening(E::OnDiamondChanged, this, &LevelPurse::OnDiamondChanged);
}

void LevelPurse::OnWaveStart(const EventArg& wave) {
    if (wave.AsInt() != 1) return;
    coins = 0;
    diamonds = 0;
    diamondBalance_ = DiamondBalance();
}

void LevelPurse::OnCoinChanged(const EventArg& originAndChange) {
    // "origin,change": spending is not a reward.
    if (!originAndChange.IsText()) return;
    const std::string& text = originAndChange.AsText();
    const auto comma = text.rfind(',');
    // "500,30" gives 30, "500,-30" gives -30, which the next check drops, and a text without a
    // comma gives 0.
    const int change = comma == std::string::npos ? 0 : std::atoi(text.c_str() + comma + 1);
    if (change > 0) coins += change;
}

void LevelPurse::OnDiamondChanged() {
    const int balance = DiamondBalance();
    if (balance > diamondBalance_) diamonds += balance - diamondBalance_;
    // Follows spending too: going from 50 to 40 adds nothing, and a later rise to 45 adds 5.
    diamondBalance_ = balance;
}

}  // namespace tw
