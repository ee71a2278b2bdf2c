#include "game/app/GameBootstrap.h"

#include <cctype>
#include <iostream>

#include "engine/anim/RegisterAnimComponents.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/platform/Platform.h"
#include "engine/render/Application.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/RegisterUIComponents.h"
#include "game/app/AbHotFix.h"
#include "game/app/EventTrace.h"
#include "game/app/RegisterAppComponents.h"
#include "game/balance/BalanceRunner.h"
#include "game/bot/BotAttacher.h"
#include "game/bot/RegisterBotComponents.h"
#include "game/challenge/RegisterChallengeComponents.h"
#include "game/data/ConfigManager.h"
#include "game/play/RegisterJuiceComponents.h"
#include "game/play/RegisterPlayComponents.h"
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
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A --lang code the language table does not have would quietly fall back to English.
bool LangOptionKnown(const std::string& code) {
    if (code.empty()) return true;
    std::set<std::string> known;
    for (const auto& item : ConfigManager::LoadLang())
        for (const auto& [lang, text] : item.translations) known.insert(lang);
    for (const auto& lang : known)
        if (Lower(lang) == Lower(code)) return true;
    std::string list;
    for (const auto& lang : known) list += (list.empty() ? "" : ", ") + lang;
    std::cerr << "unknown --lang code '" << code << "' (known: " << list << ")\n";
    return false;
}

bool LevelServerOptionKnown(const engine::AppOptions& opt) {
    if (!opt.Has("level-server")) return true;
    const auto url = AbHotFix::NormaliseServerUrl(opt.Extra("level-server"));
    if (!url) {
        std::cerr << "--level-server needs an http:// or https:// address, not '"
                  << opt.Extra("level-server") << "'\n";
        return false;
    }
    AbHotFix::versionFileServerUrl = *url;
    return true;
}

// --autoplay-challenge is a switch for the bot; a word after it would be taken as its value.
bool ChallengeBotOptionKnown(const engine::AppOptions& opt) {
    if (!opt.Has("autoplay-challenge")) return true;
    if (!opt.Extra("autoplay-challenge").empty()) {
        std::cerr << "--autoplay-challenge takes no value, not '" << opt.Extra("autoplay-challenge")
                  << "'\n";
        return false;
    }
    if (!opt.autoplay) {
        std::cerr << "--autoplay-challenge needs --autoplay\n";
        return false;
    }
    return true;
}

// The simulator's own flags mean nothing without --balance.
bool BalanceOptionsKnown(const engine::AppOptions& opt) {
    for (const char* flag : {"balance-runs", "balance-skills", "balance-out", "balance-levels",
                             "balance-weapons", "balance-workers"})
        if (opt.Has(flag)) {
            std::cerr << "--" << flag << " needs --balance\n";
            return false;
        }
    return true;
}

}  // namespace

std::set<std::string> GameBootstrap::Flags() {
    return {"autoplay-fail",   "level-server",   "autoplay-challenge", "balance",
            "balance-runs",    "balance-skills", "balance-out",        "balance-levels",
            "balance-weapons", "balance-worker", "balance-workers"};
}

std::set<std::string> GameBootstrap::HeadlessFlags() {
    return {"balance", "balance-worker"};
}

std::string GameBootstrap::FlagHelp() {
    return "  --autoplay-fail PLAN    with --autoplay: miss on purpose in the listed levels until\n"
           "                          each failed once ('3+,4'; '+' takes the continue)\n"
           "  --autoplay-challenge    with --autoplay: also play the challenge mode from the main\n"
           "                          menu whenever it is open, a normal level between games\n"
           "  --level-server URL      the level-file server (http:// or https://); none by\n"
           "                          default, and then no level-file requests are made\n"
           "  --balance               the balance simulator: the bot plays every level many times\n"
           "                          at each skill, one world per core; writes balance.csv,\n"
           "                          balance.txt and balance.png (implies --headless; --seed N\n"
           "                          sets the seed)\n"
           "  --balance-runs N        with --balance: attempts per level, skill and weapon (10)\n"
           "  --balance-skills LIST   with --balance: bot skills, the share of taps landing\n"
           "                          within 0.1 s of the moment aimed at ('0.5,0.7,0.9')\n"
           "  --balance-out DIR       with --balance: where the table and plot go ('balance')\n"
           "  --balance-levels A-B    with --balance: only these levels (all fixed levels and\n"
           "                          three turns of the loop)\n"
           "  --balance-weapons LIST  with --balance: weapon ids (weapon 1 and the first skilled\n"
           "                          weapon of each of the first three shop sheets)\n"
           "  --balance-workers N     with --balance: worker processes at once (one per core)\n"
           "  --balance-worker FILE   one worker of --balance (started by it): plays the\n"
           "                          attempts listed in FILE\n";
}

void GameBootstrap::RegisterAllComponents() {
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
}

void GameBootstrap::Run(engine::Application& app) {
    const auto& opt = app.Options();
    RegisterAllComponents();
    BotAttacher::Install();
    if (!LangOptionKnown(opt.lang) || !LevelServerOptionKnown(opt) ||
        !ChallengeBotOptionKnown(opt)) {
        app.Stop(2);
        return;
    }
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
    if (!opt.trace.empty() && !EventTrace::Open(opt.trace)) {
        engine::Log::Write("cannot write the trace file ", opt.trace);
        app.Stop(2);
        return;
    }
    auto& rt = app.GetRuntime();
    engine::SceneLoader::Install(rt);
    if (!rt.LoadSceneNow("Splash")) {
        engine::Log::Line("the start scene \"Splash\" could not be loaded");
        app.Stop(1);
    }
}

}  // namespace tw
