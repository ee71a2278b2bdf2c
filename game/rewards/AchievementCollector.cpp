/*
 * Translates game events into increments of the achievement counts in the save record. The
 * constructor subscribes the handlers and the destructor removes them, so the object must stay at
 * one address between the two. Most handlers pass the first id of a run to CountRun, which adds 1
 * to each tier of that run. The table must be in id order from 1, with tiers of one type adjacent.
 */
#include "game/rewards/AchievementCollector.h"

#include "game/app/frame/EventManager.h"
#include "game/data/SaveManager.h"
#include "game/play/Fruit.h"
#include "game/play/Knife.h"

namespace tw {

AchievementCollector::AchievementCollector(std::vector<AchievementConfig> configs,
                                           SaveManager& save)
    : configs_(std::move(configs)), save_(save) {
    using E = EVENT_TYPE;
    EventManager::StartListening(E::OnFruitCut, this, &AchievementCollector::OnFruitCut);
    EventManager::StartListening(E::OnKnifeEnd, this, &AchievementCollector::OnKnifeEnd);
    EventManager::StartListening(E::OnJuiceGet, this, &AchievementCollector::OnJuiceGet);
    EventManager::StartListening(E::OnGameFinishLevel, this,
                                 &AchievementCollector::OnGameFinishLevel);
    EventManager::StartListening(E::OnUnlockWeapon, this, &AchievementCollector::OnWeaponCount);
    // An empty count map is what identifies a new player; an existing record is left as it is.
    if (save_.playerData.achievements.empty()) FillNewPlayer();
}

AchievementCollector::~AchievementCollector() {
    using E = EVENT_TYPE;
    EventManager::StopListening(E::OnFruitCut, this, &AchievementCollector::OnFruitCut);
    EventManager::StopListening(E::OnKnifeEnd, this, &AchievementCollector::OnKnifeEnd);
    EventManager::StopListening(E::OnJuiceGet, this, &AchievementCollector::OnJuiceGet);
    EventManager::StopListening(E::OnGameFinishLevel, this,
                                &AchievementCollector::OnGameFinishLevel);
    EventManager::StopListening(E::OnUnlockWeapon, this, &AchievementCollector::OnWeaponCount);
}

void AchievementCollector::FillNewPlayer() {
    auto& counts = save_.playerData.achievements;
    // All ids get a zero entry first, so the map is no longer empty at the next start.
    for (const AchievementConfig& a : configs_) counts[a.id] = 0;
    // The weapon run counts the weapon a new player already owns.
    for (const AchievementConfig& a : configs_)
        if (a.type == 2) save_.AddAchievementCount(a.id);
    save_.SaveData();
}

// Ids count from 1, so configs_[id - 1] is the tier itself and configs_[id] the next one. From 15,
// the step to 16 is taken only if configs_[15] and configs_[14] share a type. A start id beyond
// the table counts nothing.
void AchievementCollector::CountRun(int startId) {
    const int last = static_cast<int>(configs_.size());
    for (int id = startId; id >= 1 && id <= last; ++id) {
        save_.AddAchievementCount(id);
        // The test for the last id comes first, as configs_[last] would lie past the end.
        if (id == last || configs_[id].type != configs_[id - 1].type) break;
    }
}

void AchievementCollector::OnFruitCut(const EventArg& fruit) {
    if (const Fruit* f = fruit.As<Fruit>()) {
        const int kind = static_cast<int>(f->type);
        for (const AchievementConfig& a : configs_) {
            // The per-fruit tiers, type 1, must lead the table: the search ends at the first other
            // type.
            if (a.type != 1) break;
            if (a.fruit != kind) continue;
            save_.AddAchievementCount(a.id);
            break;
        }
    }
    CountRun(startHitFruitSumId);
}

void AchievementCollector::OnKnifeEnd(const EventArg& knife) {
    const Knife* k = knife.As<Knife>();
    if (k && k->combo > kHitFiveCombo) CountRun(startHitFiveId);
}

void AchievementCollector::OnJuiceGet() {
    CountRun(startJuiceCountId);
}

void AchievementCollector::OnGameFinishLevel() {
    CountRun(startLevelClearId);
}

void AchievementCollector::OnWeaponCount(const EventArg&) {
    CountRun(startWeaponCountId);
}

}  // namespace tw
