#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/Platform.h"
#include "game/app/EventManager.h"
#include "game/app/Global.h"
#include "game/challenge/ChallengeConfig.h"
#include "game/challenge/ChallengeToptenManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"

namespace tw::testing {

// Central European time: UTC+1, and UTC+2 from the last Sunday of March 2024 01:00 UTC on.
class SummerTimeClock : public engine::Clock {
  public:
    static constexpr std::int64_t kSwitchUtc = 1711846800;  // 2024-03-31 01:00 UTC

    std::int64_t utcSeconds = 0;
    std::int64_t NowUtcMillis() const override { return utcSeconds * 1000; }
    int UtcOffsetSeconds(std::int64_t utc) const override { return utc >= kSwitchUtc ? 7200 : 3600; }
};

// The bus, the managers on the shipped tables, an in-memory store and a clock in a zone with a
// daylight-saving change; the ranking manager on an object of its own.
class ChallengeWorld {
  public:
    engine::Runtime rt;
    engine::MemoryKeyValueStore* store = nullptr;
    SummerTimeClock* clock = nullptr;
    ChallengeToptenManager* topten = nullptr;

    ChallengeWorld() {
        EventManager::ResetInstance();
        engine::Platform::ResetToDefaults();
        auto ownedStore = std::make_unique<engine::MemoryKeyValueStore>();
        store = ownedStore.get();
        engine::Platform::SetStore(std::move(ownedStore));
        auto ownedClock = std::make_unique<SummerTimeClock>();
        clock = ownedClock.get();
        engine::Platform::SetClock(std::move(ownedClock));
        engine::Resources::SetRoots(engine::Resources::DefaultRoots());
        engine::Resources::ClearCache();
        engine::GameObject::Create("bus").AddComponent<EventManager>();
        auto& g = Global::Singleton();
        g.saveManager = std::make_unique<SaveManager>(store);
        g.configManager = std::make_unique<ConfigManager>(*g.saveManager);
        ChallengeConfig::Reset();
        player().playername = "Tester";
    }
    ~ChallengeWorld() {
        auto& g = Global::Singleton();
        g.configManager.reset();
        g.saveManager.reset();
        ChallengeConfig::Reset();
        EventManager::ResetInstance();
        engine::Platform::ResetToDefaults();
    }
    ChallengeWorld(const ChallengeWorld&) = delete;
    ChallengeWorld& operator=(const ChallengeWorld&) = delete;

    PlayerData& player() { return Global::Singleton().saveManager->playerData; }

    // Puts the clock at a local wall-clock time of the zone (the first one of a repeated hour).
    void SetLocal(const engine::CivilTime& local) { clock->utcSeconds = clock->LocalToUtcSeconds(local); }
    void Advance(std::int64_t seconds) { clock->utcSeconds += seconds; }

    // A ranking manager looking at the table (made on first use).
    ChallengeToptenManager& Look() {
        if (!topten) topten = &engine::GameObject::Create("topten").AddComponent<ChallengeToptenManager>();
        topten->CheckSave();
        topten->SortPlayers();
        return *topten;
    }
    // The stored table, read back with the default key.
    std::optional<ChallengeToptenSaveModel> Stored() const {
        ChallengeToptenSave save(store);
        save.Load();
        return save.json;
    }
};

}  // namespace tw::testing
