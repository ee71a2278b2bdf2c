#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FixedClock.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/Platform.h"
#include "game/app/frame/EventManager.h"
#include "game/data/SaveManager.h"

namespace tw::testing {

// Remembers the bus events the save record and the tables raise, as "Event" or "Event:payload".
class EventLog {
  public:
    std::vector<std::string> seen;

    void Listen() {
        EventManager::StartListening(EVENT_TYPE::OnFirstOpen, this, &EventLog::FirstOpen);
        EventManager::StartListening(EVENT_TYPE::OnCoinChanged, this, &EventLog::CoinChanged);
        EventManager::StartListening(EVENT_TYPE::OnDiamondChanged, this, &EventLog::DiamondChanged);
        EventManager::StartListening(EVENT_TYPE::OnChangeWeapon, this, &EventLog::ChangeWeapon);
        EventManager::StartListening(EVENT_TYPE::OnUnlockWeapon, this, &EventLog::UnlockWeapon);
        EventManager::StartListening(EVENT_TYPE::OnAchievementUnlock, this,
                                     &EventLog::AchievementUnlock);
    }
    void FirstOpen() { seen.push_back("OnFirstOpen"); }
    void CoinChanged(const EventArg& a) { seen.push_back("OnCoinChanged:" + a.AsText()); }
    void DiamondChanged() { seen.push_back("OnDiamondChanged"); }
    void ChangeWeapon(const EventArg& a) {
        seen.push_back("OnChangeWeapon:" + std::to_string(a.AsInt()));
    }
    void UnlockWeapon(const EventArg& a) {
        seen.push_back("OnUnlockWeapon:" + std::to_string(a.AsInt()));
    }
    void AchievementUnlock(const EventArg& a) {
        seen.push_back("OnAchievementUnlock:" + std::to_string(a.AsInt()));
    }
};

// A world with the event bus, an in-memory store and a fixed clock one hour east of UTC, so that
// local and UTC dates differ around midnight. Tables come from the small test fixtures.
class DataTestWorld {
  public:
    static constexpr int kUtcOffset = 3600;

    EventLog events;  // declared first: outlives the bus that calls it
    engine::Runtime rt;
    engine::MemoryKeyValueStore* store = nullptr;
    engine::FixedClock* clock = nullptr;

    DataTestWorld() {
        EventManager::ResetInstance();
        engine::Platform::ResetToDefaults();
        auto ownedStore = std::make_unique<engine::MemoryKeyValueStore>();
        store = ownedStore.get();
        engine::Platform::SetStore(std::move(ownedStore));
        auto ownedClock = std::make_unique<engine::FixedClock>(0, kUtcOffset);
        clock = ownedClock.get();
        engine::Platform::SetClock(std::move(ownedClock));
        SetLocal({2024, 3, 5, 10, 0, 0});
        engine::GameObject::Create("ClientApp").AddComponent<EventManager>();
        events.Listen();
        UseTables(std::string(TW_FIXTURES_DIR) + "/data");
    }
    ~DataTestWorld() {
        EventManager::ResetInstance();
        engine::Platform::ResetToDefaults();
        engine::Resources::SetRoots(engine::Resources::DefaultRoots());
    }
    DataTestWorld(const DataTestWorld&) = delete;
    DataTestWorld& operator=(const DataTestWorld&) = delete;

    static void UseTables(const std::string& root) { engine::Resources::SetRoots({root}); }
    static void UseTables(std::vector<std::string> roots) {
        engine::Resources::SetRoots(std::move(roots));
    }

    // Puts the device clock at a local wall-clock time.
    void SetLocal(const engine::CivilTime& local, int millisecond = 0) {
        clock->SetUtcMillis((engine::Clock::ToEpochSeconds(local) - kUtcOffset) * 1000 +
                            millisecond);
    }
    void AdvanceSeconds(std::int64_t seconds) { clock->AdvanceMillis(seconds * 1000); }

    // The JSON text stored under "save", deciphered with the default key ("" if it does not).
    std::string StoredJson() const {
        return SaveManager::RijndaelDecrypt(store->GetString(SaveManager::kSaveKey),
                                            SaveManager::kDefaultCipherKey)
            .value_or("");
    }
    // Stores a record as the game would (cipher and Base64 over the JSON text).
    void StoreJson(const std::string& json) {
        store->SetString(SaveManager::kSaveKey,
                         SaveManager::RijndaelEncrypt(json, SaveManager::kDefaultCipherKey));
    }
};

}  // namespace tw::testing
