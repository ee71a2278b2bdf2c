/*
 * Moves the player between the challenge screens and decides what a finished game leads to. Game
 * events arrive through EventManager while the component is enabled, and their handlers pick the
 * screens to hide and show and pass them to PanelSwitch, which exchanges them under a single
 * reusable fade. A failure leads either to the last-chance screen or to OnGameFinish, which stores
 * the score before the home screen displays it. The flag isContinueShowed lasts for one game and
 * is cleared when the next one starts.
 */
#include "game/challenge/ChallengeUIManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"
#include "game/app/Global.h"
#include "game/app/Managers.h"
#include "game/app/frame/EventManager.h"
#include "game/challenge/ChallengeUIBase.h"
#include "game/challenge/ChallengeUIContinue.h"
#include "game/challenge/ChallengeUIGame.h"
#include "game/challenge/ChallengeUIHome.h"
#include "game/challenge/ChallengeUIPrize.h"
#include "game/challenge/ChallengeUIResult.h"
#include "game/challenge/ChallengeUITool.h"
#include "game/challenge/ChallengeWeaponPrepare.h"
#include "game/data/SaveManager.h"
#include "game/play/GameManager.h"
#include "game/play/PlayConfig.h"
#include "game/screens/UIGoldPanel.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/services/AnotherAdManager.h"

namespace tw {
namespace {

// Turns an unset or dead screen reference into a null object, which PanelSwitch accepts and skips.
template <typename T>
engine::GameObject* ObjectOf(const engine::Ref<T>& screen) {
    T* s = screen.Get();
    return s ? &s->gameObject() : nullptr;
}

}  // namespace

// Hands the screens their way back to this manager; their buttons do nothing or less while
// uiManager is unset.
void ChallengeUIManager::Awake() {
    BuildFadeTween();
    ChallengeUIBase* screens[] = {uiGame.Get(), uiHome.Get(), uiResult.Get(), uiWeapon.Get(),
                                  uiPrize.Get()};
    for (ChallengeUIBase* s : screens)
        if (s) s->uiManager = this;
    if (ChallengeUIContinue* c = uiContinue.Get()) c->uiManager = this;
    if (ChallengeToptenManager* t = toptenManager.Get()) t->uiManager = this;
}

// Can be called repeatedly: an active tween is kept, and without a fade image none is built.
void ChallengeUIManager::BuildFadeTween() {
    engine::UIImage* image = fadeImage.Get();
    if (!image || fadeTween.IsActive()) return;
    image->SetAlpha(0);
    // With auto-kill off the tween survives its completion, so the same one can be played
    // backwards to uncover the screen and forwards again for the next switch.
    fadeTween = engine::UITweens::Fade(*image, 1, kFadeTime)
                    .SetEase(engine::Ease::OutCirc)
                    .SetAutoKill(false);
    fadeTween.Pause();
}

engine::Tween& ChallengeUIManager::GetFadeTween() {
    BuildFadeTween();
    return fadeTween;
}

void ChallengeUIManager::OnEnable() {
    EventManager::StartListening(EVENT_TYPE::OnChallengeBackStartGame, this,
                                 &ChallengeUIManager::OnChallengeBackStartGame);
    EventManager::StartListening(EVENT_TYPE::OnGameFailed, this, &ChallengeUIManager::OnGameFailed);
    EventManager::StartListening(EVENT_TYPE::OnGameContinue, this,
                                 &ChallengeUIManager::OnGameContinue);
    EventManager::StartListening(EVENT_TYPE::OnGameGiveUp, this, &ChallengeUIManager::OnGameGiveUp);
    // The home screen starts out with the countdown; it gives way to the score once a game has
    // ended.
    if (ChallengeUIHome* home = uiHome.Get()) home->ShowTimer();
    // The normal screens put their backdrop over the board when their main menu hides; the
    // challenge screens bring their own.
    if (UIPanelSwitch* normal = UIPanelSwitch::instan.Get())
        if (engine::GameObject* cover = normal->BackGround2.Get()) cover->SetActive(false);
}

// Mirrors OnEnable entry by entry; a listener added there has to be removed here as well.
void ChallengeUIManager::OnDisable() {
    EventManager::StopListening(EVENT_TYPE::OnChallengeBackStartGame, this,
                                &ChallengeUIManager::OnChallengeBackStartGame);
    EventManager::StopListening(EVENT_TYPE::OnGameFailed, this, &ChallengeUIManager::OnGameFailed);
    EventManager::StopListening(EVENT_TYPE::OnGameContinue, this,
                                &ChallengeUIManager::OnGameContinue);
    EventManager::StopListening(EVENT_TYPE::OnGameGiveUp, this, &ChallengeUIManager::OnGameGiveUp);
}

void ChallengeUIManager::PanelSwitch(engine::GameObject* from, engine::GameObject* to) {
    // The callback runs about half a second later, so the objects are held through references and
    // looked up again then, in case one has been destroyed meanwhile.
    engine::Ref<engine::GameObject> f(from), t(to);
    auto swap = [f, t] {
        if (auto* a = f.Get()) a->SetActive(false);
        if (auto* b = t.Get()) b->SetActive(true);
    };
    BuildFadeTween();
    // No fade image means no tween, and the screens are then exchanged at once, without touching
    // input.
    if (!fadeTween.IsActive()) {
        swap();
        return;
    }
    // Input stays off while the overlay closes, so a second tap cannot start another switch. It
    // comes back at full cover, before the uncovering begins.
    ChallengeUITool::Show(eventSystem, false);
    engine::Ref<ChallengeUIManager> self(this);
    fadeTween.OnComplete([self, swap] {
        ChallengeUIManager* m = self.Get();
        if (!m) return;
        // Only the covering half completes a switch; the uncovering must not repeat it.
        m->fadeTween.OnComplete([] {});
        ChallengeUITool::Show(m->eventSystem, true);
        swap();
        m->fadeTween.PlayBackwards();
    });
    fadeTween.PlayForward();
}

int ChallengeUIManager::Score() const {
    GameManager* gm = Global::Exists() ? Global::Singleton().gameManager.Get() : nullptr;
    return gm ? gm->GetScore() : 0;
}

// The comparison is strict and uses the best score from before this game. With a best of 1000, a
// score of 701 earns the offer and 650 does not; with a best of 0, one point is enough.
bool ChallengeUIManager::OffersLastChance(bool alreadyShown, int score, int best) {
    return !alreadyShown && static_cast<float>(score) > kLastChanceShare * static_cast<float>(best);
}

void ChallengeUIManager::OnChallengeBackStartGame() {
    isContinueShowed = false;
    PanelSwitch(ObjectOf(uiWeapon), ObjectOf(uiGame));
    // The delay equals the covering half of the fade, so the game starts at about the moment its
    // screen is swapped in, not while the weapon screen is still in view.
    engine::Tweens::DelayedCall(kFadeTime,
                                [] { EventManager::TriggerEvent(EVENT_TYPE::OnGameStart); });
}

void ChallengeUIManager::OnGameFailed() {
    PlayerData* player = PlayConfig::Player();
    const int best = player ? player->challenge_highscore.GetValue() : 0;
    if (OffersLastChance(isContinueShowed, Score(), best)) {
        // Set before the offer appears and left set by OnGameContinue, so a second failure in the
        // same game goes straight to the finish.
        isContinueShowed = true;
        PanelSwitch(ObjectOf(uiGame), ObjectOf(uiContinue));
        return;
    }
    OnGameFinish();
    PanelSwitch(ObjectOf(uiGame), ObjectOf(uiHome));
}

void ChallengeUIManager::OnGameContinue() {
    PanelSwitch(ObjectOf(uiContinue), ObjectOf(uiGame));
}

// Giving up can happen on the last-chance screen or during play, so the screen to hide is the
// continue panel if it is active and the game screen otherwise.
void ChallengeUIManager::OnGameGiveUp() {
    OnGameFinish();
    engine::GameObject* from = ObjectOf(uiContinue);
    if (!from || !from->ActiveSelf()) from = ObjectOf(uiGame);
    PanelSwitch(from, ObjectOf(uiHome));
}

// The order matters: the record is raised and saved first, and the home screen is told last, so it
// reads the updated best. SetMax only raises: a score of 750 leaves a best of 900 alone.
void ChallengeUIManager::OnGameFinish() {
    const int score = Score();
    if (PlayerData* player = PlayConfig::Player()) {
        player->challenge_highscore.SetMax(score);
        player->challenge_weapon_clear = 1;
        if (SaveManager* save = Managers::Save()) save->SaveData();
    }
    engine::Log::Write("ChallengeUIManager: a challenge game ended with ", score, " points");
    if (AnotherAdManager* ads = ChallengeUITool::Ads()) ads->ShowInterstitialAd("ins10");
    if (ChallengeUIHome* home = uiHome.Get()) home->OnDefeat(score);
}

void ChallengeUIManager::ShowResult(const ChallengeToptenManager::PeriodResult& result) {
    if (ChallengeUIResult* r = uiResult.Get()) r->ShowResult(result);
}

// Once loaded, the group number is appended to the translated label; without a ranking manager it
// is 0.
void ChallengeUIManager::ShowTeam(bool loaded) {
    if (ChallengeUIHome* home = uiHome.Get()) {
        const int group = toptenManager ? toptenManager->Group() : 0;
        ChallengeUITool::SetText(home->team, ChallengeUITool::Translate("clg_main3") +
                                                 (loaded ? std::to_string(group) : " ???"));
    }
}

void ChallengeUIManager::ShowGold(bool shown) {
    if (UIGoldPanel* g = goldPanel.Get()) g->gameObject().SetActive(shown);
}

}  // namespace tw
