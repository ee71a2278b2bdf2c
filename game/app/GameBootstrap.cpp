/*
 * Takes the game from a parsed command line to its start scene, or stops the application before
 * that scene loads. Run first registers the components, then checks the options, then lets data
 * validation or the balance run take over and return. Only a normal run goes on to the desktop
 * services, the trace, the pool report and the scene. The option checks print their own message
 * and return false, and Run turns that into Stop(2).
 */
#include "game/app/GameBootstrap.h"

#include <cctype>
#include <iostream>
#include <set>
#include <string>

#include "engine/anim/RegisterAnimComponents.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/platform/FreedesktopNotifier.h"
#include "engine/platform/Platform.h"
#include "engine/render/Application.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/RegisterUIComponents.h"
#include "game/app/AbHotFix.h"
#include "game/app/GameOptions.h"
#include "game/app/PoolReport.h"
#include "game/app/RegisterAppComponents.h"
#include "game/app/frame/EventTrace.h"
#include "game/balance/BalanceRunner.h"
#include "game/balance/BalanceSettings.h"
#include "game/bot/BotAttacher.h"
#include "game/bot/RegisterBotComponents.h"
#include "game/challenge/RegisterChallengeComponents.h"
#include "game/data/ConfigManager.h"
#ifdef TW_DEV_TOOLS
#include "game/dev/DevTools.h"
#endif
#include "game/play/RegisterJuiceComponents.h"
#include "game/play/RegisterPlayComponents.h"
#include "game/rewards/LocalNotification.h"
#include "game/rewards/RegisterRewardComponents.h"
#include "game/rewards/RegisterSignInComponents.h"
#include "game/rewards/RegisterWeaponComponents.h"
#include "game/rewards/RegisterWheelComponents.h"
#include "game/screens/RegisterResultComponents.h"
#include "game/screens/RegisterScreenComponents.h"
#include "game/skills/RegisterSkillComponents.h"
#include "game/validate/DataValidator.h"

namespace tw {
namespace {

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative for bytes above 127, hence the cast to unsigned char first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A --lang code the language table does not have would quietly fall back to English.
bool LangOptionKnown(const std::string& code) {
    // No --lang text is accepted without loading the language table.
    if (code.empty()) return true;
    // Codes are gathered from every item's translations, so one that appears in a single item
    // still counts. The set drops repeats and keeps the list in the message sorted.
    std::set<std::string> known;
    for (const auto& item : ConfigManager::LoadLang())
        for (const auto& [lang, text] : item.translations) known.insert(lang);
    // Both sides are lowered, so "EN" matches a table code "en". The option itself is not
    // rewritten, so later readers still see it as typed.
    for (const auto& lang : known)
        if (Lower(lang) == Lower(code)) return true;
    std::string list;
    for (const auto& lang : known) list += (list.empty() ? "" : ", ") + lang;
    std::cerr << "unknown --lang code '" << code << "' (known: " << list << ")\n";
    return false;
}

// More than a check: on success it stores the normalised address in
// AbHotFix::versionFileServerUrl. Without the flag that field is left as it was.
bool LevelServerOptionKnown(const GameOptions& opt) {
    if (!opt.levelServer) return true;
    const auto url = AbHotFix::NormaliseServerUrl(*opt.levelServer);
    if (!url) {
        std::cerr << "--level-server needs an http:// or https:// address, not '"
                  << *opt.levelServer << "'\n";
        return false;
    }
    AbHotFix::versionFileServerUrl = *url;
    return true;
}

// The reminder's texts at once through the desktop's notification service, when it has one.
void SendTestNotification() {
    // Show fills in the reason when it fails; the failure is only logged, and Run carries on
    // either way.
    std::string why;
    if (engine::FreedesktopNotifier::Show(LocalNotification::kTitle, LocalNotification::kText,
                                          "dialog-information", &why))
        engine::Log::Write("Notifications: test notification sent");
    else
        engine::Log::Write("Notifications: no test notification: ", why);
}

bool ChallengeBotOptionKnown(const GameOptions& opt) {
    if (!opt.autoplayChallenge) return true;
    if (!opt.autoplay) {
        std::cerr << "--autoplay-challenge needs --autoplay\n";
        return false;
    }
    return true;
}

// The simulator's own flags mean nothing without --balance.
bool BalanceOptionsKnown(const engine::AppOptions& opt) {
    // Run calls this after its --balance branch has returned, so a flag found here was given
    // without it. The first match in this list's order is reported, not the first on the command
    // line.
    for (const char* flag : {"balance-runs", "balance-skills", "balance-out", "balance-levels",
                             "balance-weapons", "balance-workers"})
        if (opt.Has(flag)) {
            std::cerr << "--" << flag << " needs --balance\n";
            return false;
        }
    return true;
}

}  // namespace

engine::AppIdentity GameBootstrap::Identity() {
    return {.folder = "tangy-whirl", .displayName = "Tangy Whirl", .userAgent = "TangyWhirl/1"};
}

engine::OptionTable GameBootstrap::Options() {
    engine::OptionTable table = GameOptions::Table();
#ifdef TW_DEV_TOOLS
    table.Add(DevTools::Options());
#endif
    table.Add(BalanceSettings::Table());
    return table;
}

std::vector<std::string> GameBootstrap::HeadlessFlags() {
    return {"balance", "balance-worker"};
}

void GameBootstrap::RegisterAllComponents() {
    // Run and other callers may both ask for registration; the flag makes each call after the
    // first do nothing.
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterRenderComponents();
    engine::RegisterUIComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterAnimComponents();
    RegisterAppComponents();
    RegisterPlayComponents();
    RegisterJuiceComponents();
    RegisterScreenComponents();
    RegisterResultComponents();
    RegisterRewardComponents();
    RegisterWeaponComponents();
    RegisterSkillComponents();
    RegisterWheelComponents();
    RegisterSignInComponents();
    RegisterChallengeComponents();
    RegisterBotComponents();
#ifdef TW_DEV_TOOLS
    DevTools::RegisterComponents();
#endif
}

void GameBootstrap::Run(engine::Application& app) {
    const auto& opt = app.Options();
    const GameOptions game = GameOptions::Read(opt);
    // Done ahead of the early exits below, so the validation and balance runs also have the
    // component types registered.
    RegisterAllComponents();
    BotAttacher::Install();
#ifdef TW_DEV_TOOLS
    DevTools::Install();
#endif
    // The chain stops at the first failure, so one message is printed, and the level server
    // address is stored only once the language has passed.
    bool known =
        LangOptionKnown(opt.lang) && LevelServerOptionKnown(game) && ChallengeBotOptionKnown(game);
#ifdef TW_DEV_TOOLS
    // A negative level option counts as refused, and it is not looked at if an earlier check
    // failed.
    known = known && DevTools::LevelOption(opt) >= 0;
#endif
    if (!known) {
        app.Stop(2);
        return;
    }
    // Stop does not end this function, so each branch returns itself; otherwise a validation run
    // would go on to load the scene.
    if (opt.validate) {
        app.Stop(RunDataValidation(std::cout));
        return;
    }
    if (opt.Has("balance")) {
        app.Stop(BalanceRunner::Run(app));
        return;
    }
    if (!BalanceOptionsKnown(opt)) {
        app.Stop(2);
        return;
    }
    engine::Platform::InstallDesktop(opt.dataDir);
    if (opt.Has("test-notification")) SendTestNotification();
    // Open truncates its target, so it waits until the option checks and the validate and balance
    // exits are behind.
    if (!opt.trace.empty() && !EventTrace::Open(opt.trace)) {
        engine::Log::Write("cannot write the trace file ", opt.trace);
        app.Stop(2);
        return;
    }
    if (opt.Has("pool-report") && !PoolReport::Open(opt.Extra("pool-report"))) {
        engine::Log::Write("cannot write the pool report ", opt.Extra("pool-report"));
        app.Stop(2);
        return;
    }
    auto& rt = app.GetRuntime();
    engine::SceneLoader::Install(rt);
    // A start scene that fails to load stops with 1, while bad options and unwritable output files
    // stop with 2.
    if (!rt.LoadSceneNow("Splash")) {
        engine::Log::Line("the start scene \"Splash\" could not be loaded");
        app.Stop(1);
    }
}

}  // namespace tw
