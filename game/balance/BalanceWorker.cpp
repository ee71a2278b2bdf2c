/*
 * Works through a list of attempts as a state machine driven by Update. Boot opens the result file
 * and calls StartJob, which prepares the random source, the saved record and the level data, then
 * raises OnGameStart. While the phase is Playing, game events count misses and bonus coins, and
 * end the attempt or move it to Continue or BonusDone. Those two phases exist so that the
 * follow-up events are raised from the next Update, not from inside the event being handled.
 * EndJob writes the measurements and goes back to Boot, and StartJob stops the application once
 * the list is used up.
 */
#include "game/balance/BalanceWorker.h"

#include <iostream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/ChildProcess.h"
#include "engine/render/Application.h"
#include "game/app/Managers.h"
#include "game/app/frame/EventManager.h"
#include "game/bot/AimingAutoPlayer.h"
#include "game/data/ConfigManager.h"
#include "game/data/RandomSource.h"
#include "game/data/SaveManager.h"
#include "game/play/GameManager.h"
#include "game/play/PieceManager.h"

namespace tw {

namespace {
// Time for the start scene's screens to settle before the first attempt.
constexpr double kBootDelay = 1.0;
}  // namespace

std::string BalanceWorker::JobFile() {
    engine::Application* app = engine::Application::Current();
    return app ? app->Options().Extra("balance-worker") : "";
}

std::string BalanceWorker::ResultFile(const std::string& jobFile) {
    return jobFile + ".results";
}

BalanceWorker* BalanceWorker::AttachIfRequested(engine::GameObject& go) {
    const std::string file = JobFile();
    if (file.empty()) return nullptr;
    if (auto* existing = go.GetComponent<BalanceWorker>()) return existing;
    std::ifstream in(file);
    std::vector<BalanceJob> jobs;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        auto job = BalanceJob::FromLine(line);
        // One malformed line rejects the whole file: the program stops with code 2 and no worker
        // is added, so a run never covers just part of its list.
        if (!job) {
            std::cerr << "balance worker: " << file << ": not a job line: " << line << "\n";
            if (auto* app = engine::Application::Current()) app->Stop(2);
            return nullptr;
        }
        jobs.push_back(*job);
    }
    // The job list and result path are filled in after the component is created, so Awake and
    // OnEnable must not depend on them.
    auto& worker = go.AddComponent<BalanceWorker>();
    worker.jobs = std::move(jobs);
    worker.resultPath = ResultFile(file);
    return &worker;
}

void BalanceWorker::Awake() {
    bot = &gameObject().AddComponent<AimingAutoPlayer>();
    parent = engine::ChildProcess::ParentId();
}

bool BalanceWorker::OpenResults() {
    // Update calls this before every attempt, not just the first. The early return keeps the
    // stream open; opening it again would truncate the file and lose the lines already written.
    if (results.is_open()) return true;
    results.open(resultPath, std::ios::trunc);
    if (results) return true;
    std::cerr << "balance worker: cannot write " << resultPath << "\n";
    if (auto* app = engine::Application::Current()) app->Stop(2);
    phase = Phase::Done;
    return false;
}

void BalanceWorker::OnEnable() {
    Listen(true);
}

void BalanceWorker::OnDisable() {
    Listen(false);
}

void BalanceWorker::Listen(bool on) {
    // Makes repeated calls harmless: handlers are registered once however often this is asked for,
    // so one lost life cannot be counted as two misses.
    if (on == listening) return;
    listening = on;
    using E = EVENT_TYPE;
    if (on) {
        EventManager::StartListening(E::OnGameLifeChange, this, &BalanceWorker::OnLifeChange);
        EventManager::StartListening(E::OnGameFailed, this, &BalanceWorker::OnFailed);
        EventManager::StartListening(E::OnGameFinishLevel, this, &BalanceWorker::OnFinishLevel);
        EventManager::StartListening(E::OnBonusLevelFinish, this, &BalanceWorker::OnBonusFinish);
    } else {
        // Has to mirror the four registrations above; a handler added there needs its counterpart
        // here.
        EventManager::StopListening(E::OnGameLifeChange, this, &BalanceWorker::OnLifeChange);
        EventManager::StopListening(E::OnGameFailed, this, &BalanceWorker::OnFailed);
        EventManager::StopListening(E::OnGameFinishLevel, this, &BalanceWorker::OnFinishLevel);
        EventManager::StopListening(E::OnBonusLevelFinish, this, &BalanceWorker::OnBonusFinish);
    }
}

void BalanceWorker::Update() {
    const double now = engine::Runtime::Current().GameTime();
    // A run that was stopped leaves no worker playing on for nobody.
    if (phase != Phase::Done && engine::ChildProcess::ParentId() != parent) {
        phase = Phase::Done;
        if (auto* app = engine::Application::Current()) app->Stop(1);
        return;
    }
    switch (phase) {
        case Phase::Boot:
            // The delay is compared with the running game time, not with the end of the last
            // attempt, so it holds back the first attempt only. The result file is not touched
            // until the delay has passed.
            if (now >= kBootDelay && OpenResults()) StartJob();
            break;
        case Phase::Playing:
            // Continues and the bonus round do not move startedAt, so the limit covers the whole
            // attempt: one begun at 20 s is given up once game time passes 620 s.
            if (now - startedAt > kAttemptLimit) EndJob(false);
            break;
        case Phase::Continue:
            // Accepting the offer, then the board again, as the continue screen does.
            phase = Phase::Playing;
            // The phase is set to Playing before the events are raised because the handlers ignore
            // whatever arrives in another phase. Setting it afterwards would also overwrite a
            // phase chosen by a handler during the event.
            EventManager::TriggerEvent(EVENT_TYPE::OnGameContinue);
            EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
            break;
        case Phase::BonusDone:
            // The bonus round is over: its level follows.
            phase = Phase::Playing;
            EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
            break;
        case Phase::Done:
            break;
    }
}

void BalanceWorker::StartJob() {
    // Reached after the last attempt, or at once for an empty list. Code 0 marks a completed run;
    // the other stops use 1 or 2.
    if (next >= jobs.size()) {
        phase = Phase::Done;
        results.flush();
        if (auto* app = engine::Application::Current()) app->Stop(0);
        return;
    }
    GameManager* gm = Managers::Game();
    SaveManager* save = Managers::Save();
    ConfigManager* cm = Managers::Config();
    if (!gm || !save || !cm || !bot) {
        std::cerr << "balance worker: the play scene is not ready\n";
        if (auto* app = engine::Application::Current()) app->Stop(1);
        phase = Phase::Done;
        return;
    }
    // The index moves on before the attempt begins, so a job is played once whatever its outcome.
    const BalanceJob& job = jobs[next++];
    // Seeding comes before the level is assembled and before the bot draws its timing errors,
    // since both consume random numbers. Moving it later would make the outcome depend on the
    // attempts played before.
    RandomSource::Get().Seed(job.seed);
    current = BalanceOutcome{};
    current.job = job;
    save->playerData.level = job.level;
    save->playerData.bonusPassed = 0;
    if (cm->weaponConfigs.count(job.weapon)) {
        save->SetWeaponUnlock(job.weapon);
        save->SetWeaponEquiped(job.weapon);
    }
    save->SaveData();
    // Assembled afresh, so every attempt draws the level's alternative pieces again.
    cm->levelConfigs.clear();
    cm->PreloadLevel(1);
    // Looked up only after the reload, as the map was just emptied. A level that is not found
    // counts as having no bonus round and zero waves.
    auto level = cm->levelConfigs.find(job.level);
    current.bonus = level != cm->levelConfigs.end() && level->second.bonus;
    levelWaves =
        level != cm->levelConfigs.end() ? static_cast<int>(level->second.pieces.size()) : 0;
    // A new run: score, lives and skill energy start again.
    gm->fail = true;
    bot->skill = job.skill;
    // The bot's throw counter and the save's coins and diamonds run on across attempts, so their
    // starting values are kept and EndJob takes the difference: 40 throws before and 52 after give
    // 12 for this attempt.
    throwsBefore = bot->throws;
    coinsBefore = save->GetCoin();
    diamondsBefore = save->GetDiamond();
    bonusCoins = 0;
    startedAt = engine::Runtime::Current().GameTime();
    phase = Phase::Playing;
    EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
}

// Ends the attempt for all three causes: a finished level, a failure with no continues left, and
// the time limit. The last two pass false.
void BalanceWorker::EndJob(bool won) {
    GameManager* gm = Managers::Game();
    SaveManager* save = Managers::Save();
    current.finished = won;
    // Finishing and clearing differ: a level won after two continues is finished but not cleared.
    current.cleared = won && current.continues == 0;
    current.seconds = static_cast<float>(engine::Runtime::Current().GameTime() - startedAt -
                                         (won ? GameManager::kWinDelay : 0));
    if (bot) current.throws = bot->throws - throwsBefore;
    if (save) {
        // The bonus payout is added separately because OnBonusFinish only tallies it here and
        // leaves the saved coins untouched.
        current.coins = save->GetCoin() - coinsBefore + bonusCoins;
        current.diamonds = save->GetDiamond() - diamondsBefore;
    }
    // Must be read before the board is cleared below, while the piece manager still holds the
    // index the player reached. A win reports the level's full piece count instead.
    if (gm && gm->pieceManager)
        current.waves = won ? levelWaves : gm->pieceManager->GetPieceIndex();
    if (gm && !won) {
        // Leaving the level as a player who gives up: the board is cleared.
        if (gm->pieceManager) gm->pieceManager->OnGameFinished();
        gm->ClearGameBoard();
        gm->SetGameStatus(GAME_STATUS::FAIL);
    }
    // Flushed line by line, so finished attempts are on disk even if the process is stopped during
    // a later one.
    results << current.ToLine() << '\n' << std::flush;
    // The next attempt starts on the next frame, outside the event that ended this one.
    phase = Phase::Boot;
}

void BalanceWorker::OnLifeChange() {
    if (phase == Phase::Playing) ++current.misses;
}

// With a limit of 5, the first five failures each use a continue and the sixth ends the attempt.
// The continue itself is left to the next Update.
void BalanceWorker::OnFailed() {
    if (phase != Phase::Playing) return;
    if (current.continues >= kMaxContinues) {
        EndJob(false);
        return;
    }
    ++current.continues;
    phase = Phase::Continue;
}

// The phase check drops a finish that arrives after the attempt was already ended, which would
// otherwise write a second line for it.
void BalanceWorker::OnFinishLevel() {
    if (phase == Phase::Playing) EndJob(true);
}

void BalanceWorker::OnBonusFinish(const EventArg& cuts) {
    if (phase != Phase::Playing) return;
    // The bonus screen's plain payout: a coin a cut (watching its ad would triple it).
    bonusCoins += cuts.AsInt();
    phase = Phase::BonusDone;
}

}  // namespace tw
