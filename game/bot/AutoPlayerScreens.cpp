/*
 * Taps through whatever panel is open around a level, and makes the play bot fail chosen levels.
 * Update picks one visible panel, restarts the timer when that panel changes, and names a child
 * for TapWhenReady to tap at its centre. Game events work beside this: a level start sets the play
 * bot's skill to 0 if failPlan still wants that level failed, and the failure restores it. The
 * general search skips panels listed in handledElsewhere, so a behaviour that owns a panel must
 * register it before it opens.
 */
#include "game/bot/AutoPlayerScreens.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIModule.h"
#include "game/app/GameOptions.h"
#include "game/app/Global.h"
#include "game/app/Managers.h"
#include "game/app/frame/EventManager.h"
#include "game/bot/AutoPlayer.h"
#include "game/data/SaveManager.h"
#include "game/play/GameManager.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UITool.h"
#include "game/services/TestAdOverlay.h"

namespace tw {
namespace {

// Buttons that close whatever else may open on the way, by their usual names.
constexpr const char* kCloseNames[] = {"CloseButton", "BackButton", "GoBackButton", "CloseBtn",
                                       "NoThankButton"};

// Looked up anew on each call, so no pointer is kept here between levels; null when there is no
// game manager or it has no play bot.
AutoPlayer* Bot() {
    GameManager* gm = Managers::Game();
    return gm ? gm->gameObject().GetComponent<AutoPlayer>() : nullptr;
}

bool Visible(engine::GameObject* go) {
    return go && go->ActiveInHierarchy();
}

}  // namespace

AutoPlayerScreens* AutoPlayerScreens::AttachIfRequested(engine::GameObject& go) {
    const GameOptions opt = GameOptions::Current();
    if (!opt.autoplay) return nullptr;
    // A component that is already there is returned as it stands: the options are applied only
    // when it is first added.
    if (auto* existing = go.GetComponent<AutoPlayerScreens>()) return existing;
    auto& tapper = go.AddComponent<AutoPlayerScreens>();
    tapper.takeContinue = opt.autoplayContinue;
    tapper.failPlan = ParseFailPlan(opt.autoplayFail);
    return &tapper;
}

std::map<int, bool> AutoPlayerScreens::ParseFailPlan(const std::string& text) {
    std::map<int, bool> plan;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        const bool take = !item.empty() && item.back() == '+';
        if (take) item.pop_back();
        char* end = nullptr;
        const long level = std::strtol(item.c_str(), &end, 10);
        // The number must use up the whole item once the mark is cut off: "3+,x,4" gives {3: true,
        // 4: false}, since x stops strtol at its first character.
        if (item.empty() || *end != '\0' || level < 1) continue;
        // A level named twice keeps its last mark, so "3,3+" gives {3: true}.
        plan[static_cast<int>(level)] = take;
    }
    return plan;
}

// Gives 0 without a save manager, a level that ParseFailPlan never puts into a plan.
int AutoPlayerScreens::Level() {
    SaveManager* save = Managers::Save();
    return save ? save->playerData.level.GetValue() : 0;
}

void AutoPlayerScreens::OnEnable() {
    EventManager::StartListening(EVENT_TYPE::OnGameStart, this, &AutoPlayerScreens::OnGameStart);
    EventManager::StartListening(EVENT_TYPE::OnGameFailed, this, &AutoPlayerScreens::OnGameFailed);
}

void AutoPlayerScreens::OnDisable() {
    EventManager::StopListening(EVENT_TYPE::OnGameStart, this, &AutoPlayerScreens::OnGameStart);
    EventManager::StopListening(EVENT_TYPE::OnGameFailed, this, &AutoPlayerScreens::OnGameFailed);
}

void AutoPlayerScreens::OnGameStart() {
    AutoPlayer* bot = Bot();
    if (!bot) return;
    const int level = Level();
    const bool missOnPurpose = failPlan.count(level) && !failed_.count(level);
    // A second start before the failure finds the skill already at 0. Without this check that 0
    // would be saved over botSkill_, and there would be no skill left to restore.
    if (missOnPurpose && bot->skill > 0) {
        botSkill_ = bot->skill;
        bot->skill = 0;
        engine::Log::Write("autoplay: level ", level, " is to fail");
    }
}

void AutoPlayerScreens::OnGameFailed() {
    // Entered for planned and unplanned levels alike; for a planned one this is what lets the
    // retry be played with the normal skill.
    failed_.insert(Level());
    if (AutoPlayer* bot = Bot(); bot && bot->skill == 0) bot->skill = botSkill_;
}

// The plan's entry beats takeContinue. With {3: true, 4: false} and takeContinue set, level 4 is
// still declined, while level 5, which is not in the plan, is continued.
bool AutoPlayerScreens::ContinueThisLevel() const {
    auto it = failPlan.find(Level());
    return it != failPlan.end() ? it->second : takeContinue;
}

void AutoPlayerScreens::TapObject(engine::GameObject& target) {
    engine::GameObject* canvasGo = engine::Runtime::Current().Find("Canvas");
    auto* canvas = canvasGo ? canvasGo->GetComponent<engine::Canvas>() : nullptr;
    if (!canvas) return;
    const engine::Vector2 screen = canvas->WorldToScreen(target.transform.Position());
    engine::Log::Write("autoplay: tap ", target.name);
    // Press and release go in as one pointer state, so the tap is complete within this call and
    // needs no follow-up in a later frame.
    engine::UIModule::Get().FeedPointer({screen, true, false, true});
}

void AutoPlayerScreens::Tap(engine::GameObject& target) {
    TapObject(target);
    sinceTap_ = 0;
}

// True means that the object is the right one to wait for, not that it was tapped just now: it is
// also returned during the 3 s after a tap. False means hidden, not shown long enough or not
// interactable, so the caller may try another path.
bool AutoPlayerScreens::TapWhenReady(engine::GameObject* panel, const char* path, float after) {
    engine::GameObject* target = panel ? panel->Find(path) : nullptr;
    if (!Visible(target) || shownFor_ < after) return false;
    if (auto* b = target->GetComponent<engine::Button>(); b && !b->IsInteractable()) return false;
    // Once per showing, and again only if a tap seems to have been lost.
    if (sinceTap_ < 3) return true;
    Tap(*target);
    return true;
}

void AutoPlayerScreens::Update() {
    const float dt = static_cast<float>(engine::Runtime::Current().DeltaTime());
    sinceTap_ += dt;
    engine::EventSystem* es = engine::EventSystem::Current();
    if (!es) return;  // during a fade taps are lost
    // A tapped screen button stays selected after its panel has gone, and a selection keeps
    // taps from reaching the board; a player's next touch would clear it.
    if (engine::GameObject* sel = es->CurrentSelected(); sel && !sel->ActiveInHierarchy())
        es->SetSelected(nullptr);
    if (TestAdOverlay::Showing()) {  // the test ad ends by itself
        // If the same panel is still there after the ad, it gets its next tap no sooner than 3 s
        // later.
        sinceTap_ = 0;
        return;
    }
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    if (!ps) return;

    engine::GameObject* panel = nullptr;
    // There is no break, so the last visible entry wins: with the defeat and success panels both
    // visible, the success panel is chosen.
    for (PanelLookup& lookup : levelScreens_)
        if (engine::GameObject* p = lookup.Get(*ps); Visible(p)) panel = p;
    // Only when no level screen is visible. The main menu, the level's own panel, the gold and
    // level bars and panels owned by other behaviours do not count as something to close.
    if (!panel)
        for (const auto& [name, ref] : ps->menuPanel) {
            engine::GameObject* p = ref.Get();
            if (!Visible(p) || name == UITool::MainMenuPanel || name == UITool::GameMenuPanel ||
                name == "GoldPanel" || name == "UILevel" || handledElsewhere.count(name))
                continue;
            panel = p;
        }
    if (panel != shown_.Get()) {
        shown_ = panel;
        shownFor_ = 0;
        // Well above the 3 s wait in TapWhenReady, so a tap on the previous panel does not hold up
        // the first one here.
        sinceTap_ = 1000;
    }
    shownFor_ += dt;
    if (!panel) return;
    const std::string& name = panel->name;
    if (name == UITool::ContinuedLifeMenuPanel) {
        if (ContinueThisLevel()) {
            // The button has two faces, and the tap must land on the one that is showing.
            engine::GameObject* btn = panel->Find("ContinueButton");
            const char* face =
                btn && Visible(btn->Find("VIP")) ? "ContinueButton/VIP" : "ContinueButton/Ordinary";
            TapWhenReady(panel, face, 1.0f);
        } else {
            TapWhenReady(panel, "RefuseLifeButton", 2.2f);
        }
    } else if (name == UITool::DefeatedMenuPanel) {
        TapWhenReady(panel, "TautologyButton", 1.5f);
    } else if (name == UITool::SucceedMenuPanel) {
        TapWhenReady(panel, "FruitJuiceButton", 1.5f);
    } else if (name == UITool::GoldAccountMenuPanel) {
        TapWhenReady(panel, "NoThankButton", 2.2f);
    } else {
        // The order is the priority. The loop also stops at a button that was tapped less than 3 s
        // ago, so a second close button on the same panel is not tapped meanwhile.
        for (const char* close : kCloseNames)
            if (TapWhenReady(panel, close, 1.0f)) break;
    }
}

}  // namespace tw
