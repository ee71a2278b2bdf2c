#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/challenge/ChallengeToptenPlayer.h"
#include "game/challenge/ChallengeToptenSave.h"

namespace tw {

class ChallengeToptenScrollView;
class ChallengeUIManager;

// The challenge ranking: fourteen simulated rivals and the player, grown by the hours that
// passed whenever the table is looked at, closed and renewed every half week.
class ChallengeToptenManager : public engine::Component {
  public:
    static constexpr int kRivals = 14;

    // The player's final place in a closed period, for the result screen.
    struct PeriodResult {
        int index = 0;
        ChallengeToptenPlayer row;
        int group = 0;
    };

    engine::Ref<ChallengeToptenScrollView> scrollView;
    std::vector<ChallengeToptenPlayer> players;
    std::unique_ptr<ChallengeToptenSave> toptenSave;
    engine::Ref<engine::GameObject> loading;
    engine::Ref<ChallengeUIManager> uiManager;
    // The last period closed while this manager lived.
    std::optional<PeriodResult> lastResult;

    // The player's row, or null before CreateMe.
    ChallengeToptenPlayer* Me();
    // The player's 0-based place in players as it is now ordered (-1 without the row).
    int MyIndex() const;
    int Group() const;

    void RefreshTopten();
    void OnDefeated();
    void SortPlayers();
    void CheckSave();
    void LoadData();
    void CheckNeedAddScore();
    void CheckLastResult();
    void CreateNewData();
    void CreatePlayers();
    ChallengeToptenPlayer CreateNewPlayer(int index);
    std::vector<int> GetStartWeapons(int index, bool& more);
    void AddScoreForOneHour();
    void CreateMe();
    void SaveTopten();
    void FakeLoading();

    void Awake() override;
    void OnEnable() override;

  private:
    static std::int64_t Now();
    void EnsureSave();
    int DrawUnheldWeapon(const std::vector<int>& held, int maxId);
};

}  // namespace tw
