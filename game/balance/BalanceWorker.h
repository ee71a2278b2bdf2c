#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/app/frame/EventArg.h"
#include "game/balance/BalanceOutcome.h"

namespace tw {

class AimingAutoPlayer;

// One worker of the balance simulator, riding on the play controller: plays the attempts of
// its job file one after the other in this world (the record placed at the level, the weapon
// equipped, the seed set, continues taken as a player would) and appends one result line per
// attempt; stops the program after the last one.
class BalanceWorker : public engine::Component {
  public:
    // The most continues an attempt takes before the player is taken to have given up.
    static constexpr int kMaxContinues = 5;
    // An attempt that has not ended after this much game time is given up (a level that cannot
    // end would otherwise hold the whole run).
    static constexpr float kAttemptLimit = 600;

    // Adds the worker to the controller's object when the command line asks for one.
    static BalanceWorker* AttachIfRequested(engine::GameObject& go);
    // The job file of this run ("" when the program is no worker).
    static std::string JobFile();
    // Where the results of a job file go.
    static std::string ResultFile(const std::string& jobFile);

    std::vector<BalanceJob> jobs;
    std::string resultPath;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    enum class Phase { Boot, Playing, Continue, BonusDone, Done };
    bool OpenResults();
    void StartJob();
    void EndJob(bool won);
    void OnLifeChange();
    void OnFailed();
    void OnFinishLevel();
    void OnBonusFinish(const EventArg& cuts);
    void Listen(bool on);

    Phase phase = Phase::Boot;
    size_t next = 0;
    BalanceOutcome current;
    double startedAt = 0;
    int coinsBefore = 0, diamondsBefore = 0, bonusCoins = 0;
    int throwsBefore = 0;
    int levelWaves = 0;
    engine::Ref<AimingAutoPlayer> bot;
    std::ofstream results;
    bool listening = false;
    int parent = 0;
};

}  // namespace tw
