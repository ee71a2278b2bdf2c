/*
 * Takes the automatic player from normal levels into the challenge mode and back. Finished normal
 * levels are counted until a challenge is due; NormalMode then leaves the level and enters through
 * the main menu, and ChallengeMode answers each challenge screen until a game has ended, which
 * clears the request and the count. The throws are not made here: OnGameStart only limits the
 * skill of the AutoPlayer on the game manager's object. All taps share the timers that Track
 * resets and a release that Update sends on its next call.
 */
#include "game/bot/AutoPlayerChallenge.h"

#include <algorithm>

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
#include "game/challenge/ChallengeMainButton.h"
#include "game/play/GAME_STATUS.h"
#include "game/play/GameManager.h"
#include "game/play/GameModeSwitch.h"
#include "game/services/TestAdOverlay.h"

namespace tw {
namespace {

bool Visible(engine::GameObject* go) {
    return go && go->ActiveInHierarchy();
}

GAME_MODE Mode() {
    // Exists is asked first so that Singleton is not called without a Global. With no mode switch
    // the game counts as normal.
    GameModeSwitch* sw = Global::Exists() ? Global::Singleton().modeSwitch.Get() : nullptr;
    return sw ? sw->GetNowMode() : GAME_MODE::NORMAL;
}

}  // namespace

AutoPlayerChallenge* AutoPlayerChallenge::AttachIfRequested(engine::GameObject& go) {
    const GameOptions opt = GameOptions::Current();
    if (!opt.autoplay || !opt.autoplayChallenge) return nullptr;
    if (auto* existing = go.GetComponent<AutoPlayerChallenge>()) return existing;
    auto& bot = go.AddComponent<AutoPlayerChallenge>();
    bot.takeContinue = opt.autoplayContinue;
    // The command line can lower the challenge skill but not raise it: against a value of 0.6, an
    // option of 0.3 gives 0.3 and one of 0.9 leaves 0.6.
    if (opt.autoplaySkill)
        bot.challengeSkill = std::min(bot.challengeSkill, static_cast<float>(*opt.autoplaySkill));
    return &bot;
}

bool AutoPlayerChallenge::WantsMenu() const {
    return wantChallenge_ && ChallengeMainButton::IsOpen();
}

void AutoPlayerChallenge::OnEnable() {
    EventManager::StartListening(EVENT_TYPE::OnGameFinishLevel, this,
                                 &AutoPlayerChallenge::OnGameFinishLevel);
    EventManager::StartListening(EVENT_TYPE::OnGameStart, this, &AutoPlayerChallenge::OnGameStart);
}

void AutoPlayerChallenge::OnDisable() {
    EventManager::StopListening(EVENT_TYPE::OnGameFinishLevel, this,
                                &AutoPlayerChallenge::OnGameFinishLevel);
    EventManager::StopListening(EVENT_TYPE::OnGameStart, this, &AutoPlayerChallenge::OnGameStart);
}

void AutoPlayerChallenge::OnGameFinishLevel() {
    // The mode is tested first, so levels finished in a challenge do not raise the count. If
    // normalLevelsBetween is 3, the first two finishes return here and the third makes the
    // challenge due.
    if (Mode() != GAME_MODE::NORMAL || ++normalLevels_ < normalLevelsBetween) return;
    wantChallenge_ = true;
}

void AutoPlayerChallenge::OnGameStart() {
    // A normal level that starts while the challenge is due is left at once for the menu.
    if (Mode() == GAME_MODE::NORMAL && WantsMenu()) leaveLevel_ = true;
    if (Mode() != GAME_MODE::CHALLENGE) return;
    // Taking the minimum keeps a bot that is already weaker as it is, and makes repeated starts
    // harmless.
    if (GameManager* gm = Managers::Game())
        if (auto* bot = gm->gameObject().GetComponent<AutoPlayer>())
            bot->skill = std::min(bot->skill, challengeSkill);
}

// Clearing both the request and the count means a full set of normal levels has to be finished
// before the next challenge. Counting the game is what sends the bot back from the challenge home
// screen.
void AutoPlayerChallenge::OnChallengeGameEnd() {
    ++gamesThisVisit_;
    wantChallenge_ = false;
    normalLevels_ = 0;
}

void AutoPlayerChallenge::Tap(engine::GameObject& target) {
    engine::GameObject* canvasGo = engine::Runtime::Current().Find("Canvas");
    auto* canvas = canvasGo ? canvasGo->GetComponent<engine::Canvas>() : nullptr;
    if (!canvas) return;
    engine::Log::Write("autoplay: tap ", target.name);
    // Down now and up next frame, as a finger does: a screen that opens on the click must not
    // see the same press as a tap of its own.
    const engine::Vector2 at = canvas->WorldToScreen(target.transform.Position());
    engine::UIModule::Get().FeedPointer({at, true, true, false});
    // Remembers where the press was made, so the release goes to the same point even if the target
    // has moved or gone by then.
    release_ = at;
    sinceTap_ = 0;
}

// Expects Track to have been called for the current screen, as after is measured from its first
// showing. True means the target is ready, not that this call tapped it. A target without a Button
// component is tapped as well.
bool AutoPlayerChallenge::TapWhenReady(engine::GameObject* root, const char* path, float after) {
    engine::GameObject* target = root ? root->Find(path) : nullptr;
    if (!Visible(target) || screenFor_ < after) return false;
    if (auto* b = target->GetComponent<engine::Button>(); b && !b->IsInteractable()) return false;
    // Once per showing, and again only if a tap seems to have been lost.
    if (sinceTap_ < 3) return true;
    Tap(*target);
    return true;
}

void AutoPlayerChallenge::Track(engine::GameObject* screen) {
    if (screen == screen_.Get()) return;
    screen_ = screen;
    screenFor_ = 0;
    // Any value of 3 or more opens the repeat limit in TapWhenReady, so a tap on the previous
    // screen does not delay the first one here.
    sinceTap_ = 1000;
}

void AutoPlayerChallenge::Update() {
    const float dt = static_cast<float>(engine::Runtime::Current().DeltaTime());
    sinceTap_ += dt;
    screenFor_ += dt;
    // The release comes before every other check, so a fade or an ad opening after the press
    // cannot leave the pointer held down. Returning then keeps a new press out of the same frame.
    if (release_) {
        engine::UIModule::Get().FeedPointer({*release_, false, false, true});
        release_.reset();
        return;
    }
    if (!engine::EventSystem::Current()) return;  // taps are lost during a fade
    if (TestAdOverlay::Showing()) return;
    if (Mode() == GAME_MODE::CHALLENGE)
        ChallengeMode(dt);
    else
        NormalMode(dt);
}

void AutoPlayerChallenge::NormalMode(float) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::GameObject* menu = rt.Find("Canvas/BasePanel/Panel/MainMenuPanel");
    engine::GameObject* hud = rt.Find("Canvas/BasePanel/Panel/GameMenuPanel");
    // Reset throughout normal mode, so each visit to the challenge starts from zero games.
    gamesThisVisit_ = 0;
    if (Visible(menu)) {
        // Reaching the menu completes the departure; a flag left set would make the bot quit the
        // next level too.
        leaveLevel_ = false;
        Track(menu);
        if (WantsMenu()) TapWhenReady(menu, "ChallengeButton", 0.5f);
        return;
    }
    // Levels that are not being left are none of this bot's concern, so no tap is made in them.
    if (!leaveLevel_ || !Visible(hud)) return;
    GameManager* gm = Managers::Game();
    engine::GameObject* hint = hud->Find("GoBackHint");
    // Leaving takes two taps: the back button, then the quit button of the hint it is followed by.
    // The hint is checked first because the level's own panel may still be visible, and tracking
    // it separately gives the second tap a fresh delay.
    if (Visible(hint)) {
        Track(hint);
        TapWhenReady(hud, "GoBackHint/BGImage/QuitButton", 0.8f);
    } else if (gm && gm->GetGameStatus() == GAME_STATUS::START) {
        Track(hud);
        TapWhenReady(hud, "GoBackButton", 0.3f);
    }
}

void AutoPlayerChallenge::ChallengeMode(float) {
    engine::GameObject* ui = engine::Runtime::Current().Find("Canvas/ChallengeUI");
    if (!Visible(ui)) return;
    // These two are handled before the screens below, so while either shows nothing beneath it is
    // tapped. The first letter picks the button, so another overlay added to the list would get
    // OKButton.
    for (const char* overlay : {"Result", "Prize"}) {
        engine::GameObject* s = ui->Find(overlay);
        if (!Visible(s)) continue;
        Track(s);
        TapWhenReady(s, overlay[0] == 'R' ? "GetButton" : "OKButton", 1.5f);
        return;
    }
    engine::GameObject* home = ui->Find("Home");
    engine::GameObject* prepare = ui->Find("WeaponPrepare");
    engine::GameObject* offer = ui->Find("Continue");
    // Remembers that play was seen, because the end of a game is recognised only by the home
    // screen showing again afterwards.
    if (Visible(ui->Find("Game"))) inGame_ = true;
    if (Visible(offer)) {
        Track(offer);
        TapWhenReady(offer, takeContinue ? "WatchButton" : "CancelButton",
                     takeContinue ? 1.0f : 2.2f);
    } else if (Visible(prepare)) {
        Track(prepare);
        TapWhenReady(prepare, "GoButton", 1.2f);
    } else if (Visible(home)) {
        Track(home);
        // Has to run before the choice below, which reads the two values that OnChallengeGameEnd
        // changes. Clearing inGame_ makes one game count once, however many frames the home screen
        // stays up.
        if (inGame_) {
            inGame_ = false;
            OnChallengeGameEnd();
        }
        // The first look starts a game; after a game the bot watches the rank change, then
        // goes back to the normal game.
        if (gamesThisVisit_ == 0 && wantChallenge_)
            TapWhenReady(home, "StartButton", 1.5f);
        else
            TapWhenReady(home, "BackButton", 4.5f);
    }
}

}  // namespace tw
