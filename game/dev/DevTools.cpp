/*
 * Connects the developer tools to the game and to the command line. Install hooks Attach to
 * GameManager, and Attach then builds one "DevTools" object with its tools and, when the canvas
 * and the template exist, a level list on the canvas. Options declares the flags that Requested
 * and LevelOption later read, and RegisterComponents makes the tools known to the component
 * registry by name.
 */
#include "game/dev/DevTools.h"

#include <iostream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/AppOptions.h"
#include "engine/render/Application.h"
#include "game/app/frame/AttachHook.h"
#include "game/dev/CheatToolkit.h"
#include "game/dev/EditorToolkit.h"
#include "game/dev/LevelSelection.h"
#include "game/dev/ScreenTour.h"
#include "game/play/GameManager.h"

namespace tw {
namespace {

const char* const kPanelTemplate = "Prefab/dev/LevelSelection";

// False without a running application, so a true result also tells Attach that Current() can be
// dereferenced.
bool Requested(const std::string& flag) {
    const auto* app = engine::Application::Current();
    return app && app->Options().Has(flag);
}

void Attach(engine::GameObject&) {
    auto& rt = engine::Runtime::Current();
    if (rt.Find("DevTools")) return;  // one set, whichever controller wakes first
    auto& tools = engine::GameObject::Create("DevTools");
    tools.AddComponent<CheatToolkit>();
    auto& editor = engine::GameObject::Create("EditorToolkit", &tools);
    editor.AddComponent<EditorToolkit>();
    // EditorToolkit::Awake switches its object off, so the flag must switch it on after the
    // component is added.
    if (Requested("editor-keys")) editor.SetActive(true);
    // The screen name is assigned after AddComponent, which is early enough because ScreenTour
    // reads it in Start.
    if (Requested("show"))
        tools.AddComponent<ScreenTour>().screen =
            engine::Application::Current()->Options().Extra("show");
    engine::GameObject* canvas = rt.Find("Canvas");
    const engine::GameObject* panel = engine::Resources::LoadPrefab(kPanelTemplate);
    // The tools created above stay in place on this path; just the level list is left out.
    if (!canvas || !panel) {
        engine::Log::Write("DevTools: no canvas or no ", kPanelTemplate, "; no level list");
        return;
    }
    engine::GameObject& copy = engine::Resources::Instantiate(*panel, canvas);
    copy.AddComponent<LevelSelection>();
}

}  // namespace

int DevTools::LevelOption(const engine::AppOptions& options) {
    if (!options.Has("level")) return 0;
    const std::string text = options.Extra("level");
    int level = 0;
    for (const char c : text) {
        // The bound is tested before multiplying, so level never exceeds 1000009 and cannot
        // overflow an int. "12" goes through 1 to 12, while "12a", "0" and an empty text end at 0
        // and are reported as -1.
        if (c < '0' || c > '9' || level > 100000) {
            level = 0;
            break;
        }
        level = level * 10 + (c - '0');
    }
    if (level > 0) return level;
    std::cerr << "--level needs a level number from 1, not '" << text << "'\n";
    return -1;
}

engine::OptionTable DevTools::Options() {
    engine::OptionTable t;
    // --level is checked where it is read, so that a bad number is explained.
    t.Value("level", "N", "development builds: the next level played is N")
        .Switch("editor-keys", "development builds: the editor's shortcut keys act")
        .Value("show", "SCREEN",
               "development builds: go to that screen as a player would, let it\n"
               "settle and stop (with --screenshot: its picture; see\n"
               "scripts/contact-sheet for the names)");
    return t;
}

void DevTools::RegisterComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    r.Add<CheatToolkit>("CheatToolkit");
    r.Add<EditorToolkit>("EditorToolkit");
    r.Add<LevelSelection>("LevelSelection")
        .Handler("Show", &LevelSelection::Show)
        .Handler("OnClickClose", &LevelSelection::OnClickClose)
        .Handler("OnClickNext", &LevelSelection::OnClickNext)
        .Handler("OnClickJB", &LevelSelection::OnClickJB);
}

void DevTools::Install() {
    AttachHook<GameManager>::Add(&Attach);
}

}  // namespace tw
