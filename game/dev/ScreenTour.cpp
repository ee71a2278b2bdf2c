/*
 * Drives the game to a named screen by playing a short script of text steps, then quits. Start
 * looks the script up by name, and Update offers the current step to Perform once a frame until it
 * succeeds, then moves to the next. stepTime_ restarts with each step and serves both the waiting
 * steps and the limit after which the tour gives up. When the steps are used up, the screen gets
 * kSettle seconds before the tour logs success and asks to quit.
 */
#include "game/dev/ScreenTour.h"

#include <cstdlib>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIModule.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UITool.h"

namespace tw {
namespace {

using Steps = std::vector<std::string>;

// A fresh player first sees the sign-in calendar: collect the gift and let it close.
const Steps kPastSignIn = {"tap SingInMenuPanel/OKButton", "gone SingInMenuPanel",
                           "see MainMenuPanel", "wait 0.8"};

// The shop opens on the page of the equipped weapon: each page has its own buttons.
const std::string kBuyButtons =
    "BtnPanel1/Ordinary/GoldBuyButton|BtnPanel2/Ordinary/GoldBuyButton|"
    "BtnPanel3/Ordinary/DiamondBuyButton|BtnPanel3/VIP/DiamondBuyButton";
const std::string kAdButtons =
    "BtnPanel1/Ordinary/ADAwardButton|BtnPanel2/Ordinary/ADAwardButton|"
    "BtnPanel3/Ordinary/ADAwardButton|BtnPanel3/VIP/ADAwardButton";

// Returns a new list, so the shared opening steps stay unchanged for the other rows.
Steps After(const Steps& first, const Steps& then) {
    Steps all = first;
    all.insert(all.end(), then.begin(), then.end());
    return all;
}

// In the contact sheet's order. Screens marked (bot) need --autoplay and the listed bot flags,
// (level 15) a save record at level 15: scripts/contact-sheet passes them.
const std::vector<std::pair<std::string, Steps>>& Table() {
    // Each step is an operation and its argument, split at white space by Perform, so object paths
    // here cannot contain blanks. The table is built on the first call, when the string constants
    // above must already be initialised.
    static const std::vector<std::pair<std::string, Steps>> table = {
        {"sign-in", {"see SingInMenuPanel/OKButton", "wait 1"}},
        {"menu", After(kPastSignIn, {"wait 1.5"})},
        {"play", {"see GameMenuPanel", "wait 4.5"}},  // (bot)
        {"pause", After(kPastSignIn, {"press 0.5 0.57", "see GameMenuPanel/GoBackButton", "wait 1",
                                      "tap GameMenuPanel/GoBackButton", "see GoBackHint/BGImage"})},
        {"continue", {"see ContinuedLifeMenuPanel"}},  // (bot, a failed level)
        {"defeat", {"see DefeatedMenuPanel"}},         // (bot, a failed level)
        {"success", {"see SucceedMenuPanel"}},         // (bot)
        {"daily-wheel", After(kPastSignIn, {"tap ClickButtonPlane/DailyLottery",
                                            "see DailyLotteryMenuPanel/SpinButton", "wait 0.5"})},
        {"daily-wheel-spin",
         After(kPastSignIn,
               {"tap ClickButtonPlane/DailyLottery", "see DailyLotteryMenuPanel/SpinButton",
                "wait 0.8", "tap DailyLotteryMenuPanel/SpinButton", "wait 1.5"})},
        {"juice-wheel", After(kPastSignIn, {"open JuiceLotteryMenuPanel"})},
        {"weapons", After(kPastSignIn, {"tap ClickButtonPlane/WeaponButton",
                                        "see WeaponBarMenuPanel/BackButton"})},
        {"slot-machine", After(kPastSignIn, {"tap ClickButtonPlane/WeaponButton",
                                             "see WeaponBarMenuPanel/BackButton", "wait 0.8",
                                             "tap " + kBuyButtons, "see WeaponLotteryPanel"})},
        {"try-out", After(kPastSignIn, {"open TryWeaponMenuPanel"})},
        {"achievements", After(kPastSignIn, {"tap MainMenuPanel/AchievementButton",
                                             "see AchimentMenuPanel/BackButton"})},
        {"settings", After(kPastSignIn, {"tap MainMenuPanel/SettingButton",
                                         "see SettingMenuPanel/Window/CloseButton"})},
        {"vip",
         After(kPastSignIn, {"tap ClickButtonPlane/VIPButton", "see VipMenuPanel/CloseButton"})},
        {"piggy-bank",
         After(kPastSignIn, {"tap PigBank/PigButton", "see PigBank/BankPanel/Card/CloseButton"})},
        {"rating", After(kPastSignIn, {"show RateUs"})},
        {"challenge-home", After(kPastSignIn, {"tap MainMenuPanel/ChallengeButton",
                                               "see Home/StartButton"})},  // (level 15)
        // (bot, level 15): the home after a game, with its score
        {"challenge-result", {"see Game/CancelButton", "see Home/StartButton", "wait 1.5"}},
        // The menu as a store build shows it, without the developer buttons (the README's).
        {"store-menu", After(kPastSignIn, {"hide LevelSelection/btnOpen",
                                           "hide LevelSelection/btnNext", "wait 1.5"})},
        {"sample-ad", After(kPastSignIn, {"tap ClickButtonPlane/WeaponButton",
                                          "see WeaponBarMenuPanel/BackButton", "wait 0.8",
                                          "tap " + kAdButtons, "see TestAdOverlay", "wait 1"})},
    };
    return table;
}

// Searches depth first, testing an object before its children. An object with the right name
// counts only if the rest of the path is found below it; otherwise the search goes on, so another
// object of the same name can still match.
engine::GameObject* FindBelow(engine::GameObject& go, const std::string& first,
                              const std::string& rest) {
    if (go.name == first) {
        engine::GameObject* hit = rest.empty() ? &go : go.Find(rest);
        if (hit) return hit;
    }
    for (int i = 0; i < go.ChildCount(); ++i)
        if (engine::GameObject* hit = FindBelow(*go.GetChild(i), first, rest)) return hit;
    return nullptr;
}

// A missing object counts as not visible, which lets "gone" succeed for a panel that does not
// exist.
bool Visible(const engine::GameObject* go) {
    return go && go->ActiveInHierarchy();
}

void PressAt(engine::Vector2 screen) {
    engine::UIModule::Get().FeedPointer({screen, true, false, true});
}

}  // namespace

std::vector<std::string> ScreenTour::Steps(const std::string& screen) {
    for (const auto& [name, steps] : Table())
        if (name == screen) return steps;
    // An empty list means an unknown screen to Start, so a row of the table needs at least one
    // step.
    return {};
}

std::vector<std::string> ScreenTour::Screens() {
    std::vector<std::string> names;
    for (const auto& row : Table()) names.push_back(row.first);
    return names;
}

// Splits at the first slash, and the first part may lie at any depth: "Home/StartButton" looks for
// an object "Home" that has "StartButton" below it. Without a slash the whole path is the name.
engine::GameObject* ScreenTour::FindBySuffix(const std::string& path) {
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    for (const auto& root : engine::Runtime::Current().Roots())
        if (engine::GameObject* hit = FindBelow(*root, first, rest)) return hit;
    return nullptr;
}

void ScreenTour::Start() {
    steps_ = Steps(screen);
    if (steps_.empty()) {
        engine::Log::Write("ScreenTour: no screen '", screen, "'");
        engine::Runtime::Current().RequestQuit();
    }
}

// True means the step is done and false means try again next frame; Perform never blocks. A step
// that cannot succeed is therefore ended by the time limit in Update.
bool ScreenTour::Perform(const std::string& step) {
    std::istringstream in(step);
    std::string op, arg;
    in >> op >> arg;
    // "A|B": the first of the alternatives that is shown (else the first found).
    engine::GameObject* target = nullptr;
    // These two take numbers, not object paths, so there is nothing to look up.
    if (op != "press" && op != "wait") {
        std::istringstream alternatives(arg);
        for (std::string path; std::getline(alternatives, path, '|');) {
            engine::GameObject* found = FindBySuffix(path);
            // If A is found hidden and B is visible, target is first A and then B. If both are
            // hidden it stays A, which gives "show" an object to act on.
            if (!target || Visible(found)) target = found ? found : target;
            if (Visible(found)) break;
        }
    }
    if (op == "see") return Visible(target);
    if (op == "gone") return !Visible(target);
    // The time counts from the end of the previous step. A wait longer than kStepLimit would run
    // into the limit in Update and end the tour.
    if (op == "wait") return stepTime_ >= std::strtof(arg.c_str(), nullptr);
    // Handled before the check for a current EventSystem, so these also work while the UI takes no
    // input.
    if (op == "show" || op == "hide") {
        if (target) target->SetActive(op == "show");
        return target != nullptr;
    }
    // Taps go through the UI, which takes none during a fade.
    if (!engine::EventSystem::Current()) return false;
    // The switch always starts from the main menu panel, and a refused one is tried again next
    // frame.
    if (op == "open") {
        UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
        return ps && ps->PanelSwitch(UITool::MainMenuPanel, arg, UIAnEnum::nll);
    }
    // The two numbers are fractions of the screen size: "press 0.5 0.57" on a 1080 by 1920 screen
    // lands at about (540, 1094).
    if (op == "press") {
        float y = 0;
        in >> y;
        PressAt({std::strtof(arg.c_str(), nullptr) * static_cast<float>(engine::Screen::width()),
                 y * static_cast<float>(engine::Screen::height())});
        return true;
    }
    if (op == "tap") {
        // The 0.3 seconds keep a tap from following the previous step at once, even if the target
        // is already visible.
        if (!Visible(target) || stepTime_ < 0.3f) return false;
        // A disabled button is waited for; a target without a Button component is pressed all the
        // same.
        if (auto* b = target->GetComponent<engine::Button>(); b && !b->IsInteractable())
            return false;
        engine::GameObject* canvasGo = engine::Runtime::Current().Find("Canvas");
        auto* canvas = canvasGo ? canvasGo->GetComponent<engine::Canvas>() : nullptr;
        if (!canvas) return false;
        // The press is sent to a position and not to the target itself, so the world position must
        // first become screen pixels.
        PressAt(canvas->WorldToScreen(target->transform.Position()));
        return true;
    }
    // Returning true skips the unknown step instead of holding up the tour until the limit.
    engine::Log::Write("ScreenTour: unknown step '", step, "'");
    return true;
}

void ScreenTour::Update() {
    const float dt = static_cast<float>(engine::Runtime::Current().DeltaTime());
    stepTime_ += dt;
    if (next_ < steps_.size()) {
        // At most one step completes per frame, so the next one is judged on a later frame, after
        // the game has had time to react.
        if (Perform(steps_[next_])) {
            engine::Log::Write("ScreenTour: ", screen, ": ", steps_[next_]);
            ++next_;
            stepTime_ = 0;
        } else if (stepTime_ > kStepLimit) {
            engine::Log::Write("ScreenTour: ", screen, ": stuck at '", steps_[next_], "'");
            engine::Runtime::Current().RequestQuit();
        }
        return;
    }
    if (settled_ < 0) settled_ = 0;
    settled_ += dt;
    if (settled_ >= kSettle) {
        engine::Log::Write("ScreenTour: ", screen, ": reached");
        engine::Runtime::Current().RequestQuit();
        settled_ = -1e9f;
    }
}

}  // namespace tw
