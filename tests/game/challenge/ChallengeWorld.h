#pragma once

#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Platform.h"
#include "game/challenge/ChallengeConfig.h"
#include "game/challenge/ChallengeToptenManager.h"
#include "tests/game/GameWorld.h"

namespace tw::testing {

// Central European time: UTC+1, and UTC+2 from the last Sunday of March 2024 01:00 UTC on.
class SummerTimeClock : public engine::Clock {
  public:
    static constexpr std::int64_t kSwitchUtc = 1711846800;  // 2024-03-31 01:00 UTC

    std::int64_t utcSeconds = 0;
    std::int64_t NowUtcMillis() const override { return utcSeconds * 1000; }
    int UtcOffsetSeconds(std::int64_t utc) const override {
        return utc >= kSwitchUtc ? 7200 : 3600;
    }
};

// The shipped tables, a store in memory and a clock in a zone with a daylight-saving change;
// the ranking manager on an object of its own.
class ChallengeWorld : public GameWorld {
  public:
    SummerTimeClock* clock = nullptr;
    ChallengeToptenManager* topten = nullptr;

    ChallengeWorld() : GameWorld({.roots = engine::Resources::DefaultRoots()}) {
        auto ownedClock = std::make_unique<SummerTimeClock>();
        clock = ownedClock.get();
        engine::Platform::SetClock(std::move(ownedClock));
        ChallengeConfig::Reset();
        player().playername = "Tester";
    }
    ~ChallengeWorld() {
        ChallengeConfig::Reset();
        engine::Platform::ResetToDefaults();
    }

    // Puts the clock at a local wall-clock time of the zone (the first one of a repeated hour).
    void SetLocal(const engine::CivilTime& local) {
        clock->utcSeconds = clock->LocalToUtcSeconds(local);
    }
    void Advance(std::int64_t seconds) { clock->utcSeconds += seconds; }

    // A ranking manager looking at the table (made on first use).
    ChallengeToptenManager& Look() {
        if (!topten)
            topten = &engine::GameObject::Create("topten").AddComponent<ChallengeToptenManager>();
        topten->CheckSave();
        topten->SortPlayers();
        return *topten;
    }
    // The stored table, read back with the default key.
    std::optional<ChallengeToptenSaveModel> Stored() {
        ChallengeToptenSave save(&store);
        save.Load();
        return save.json;
    }
};

}  // namespace tw::testing
