/*
 * Runs the screen shown while a level is being played. Enabling it raises OnGameStart and then
 * registers its handlers; disabling it hides what enabling showed and unregisters them, so the two
 * must stay symmetrical. Score, lives and the end of play arrive as events, and the end-of-play
 * handlers move on to another panel through UIPanelSwitch. That object also carries state between
 * screens, such as the bonus level's coin count and the weapon try-out flag. The pause hint lies
 * over the same screen and raises pause, resume or quit.
 */
#include "game/screens/UIGameMenu.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"
#include "game/app/Global.h"
#include "game/app/Managers.h"
#include "game/app/PrefabPoolManager.h"
#include "game/app/frame/EventManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"
#include "game/play/BonusLevel.h"
#include "game/play/GameManager.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UITool.h"
#include "game/services/AnotherAdManager.h"

namespace tw {
namespace {

// A reference whose Get yields null is skipped, so callers can pass optional scene objects without
// checking them first.
void SetActive(const engine::Ref<engine::GameObject>& r, bool active) {
    if (auto* go = r.Get()) go->SetActive(active);
}

}  // namespace

void UIGameMenu::Awake() {
    if (auto* go = gameObject().Find("ScoreText")) scoreText = go->GetComponent<engine::Text>();
    goBackHintPanel = gameObject().Find("GoBackHint");
    goBackHintPanelContents = gameObject().Find("GoBackHint/BGImage");
}

// The bar is found by climbing two levels up from the first heart, so the hierarchy must stay bar,
// slot, heart. Null means there is no bar, and callers then leave out whatever needs one.
engine::GameObject* UIGameMenu::HeartsBar() const {
    if (hearts.empty() || !hearts[0].Get()) return nullptr;
    engine::GameObject* parent = hearts[0]->Parent();
    return parent ? parent->Parent() : nullptr;
}

// Both branches must name the same events and handlers: one added only to the first would still be
// registered after the panel is hidden, and would be registered again at the next showing.
void UIGameMenu::Listen(bool on) {
    using E = EVENT_TYPE;
    if (on) {
        EventManager::StartListening(E::OnGameFailed, this, &UIGameMenu::SwitchDefeatedMenu);
        EventManager::StartListening(E::OnGameFinishLevel, this, &UIGameMenu::SwitchSucceedMenu);
        EventManager::StartListening(E::OnLevelScoreChange, this, &UIGameMenu::OnScoreTextChange);
        EventManager::StartListening(E::OnBonusLevelFinish, this, &UIGameMenu::SwitchGoldPanel);
        EventManager::StartListening(E::OnGameLifeChange, this, &UIGameMenu::OnGameLifeChange);
        EventManager::StartListening(E::OnGameLifeRecharge, this, &UIGameMenu::OnGameLifeRecharge);
    } else {
        EventManager::StopListening(E::OnGameFailed, this, &UIGameMenu::SwitchDefeatedMenu);
        EventManager::StopListening(E::OnGameFinishLevel, this, &UIGameMenu::SwitchSucceedMenu);
        EventManager::StopListening(E::OnLevelScoreChange, this, &UIGameMenu::OnScoreTextChange);
        EventManager::StopListening(E::OnBonusLevelFinish, this, &UIGameMenu::SwitchGoldPanel);
        EventManager::StopListening(E::OnGameLifeChange, this, &UIGameMenu::OnGameLifeChange);
        EventManager::StopListening(E::OnGameLifeRecharge, this, &UIGameMenu::OnGameLifeRecharge);
    }
}

void UIGameMenu::OnEnable() {
    GameManager* gm = Managers::Game();
    if (engine::Text* t = scoreText.Get()) t->text = std::to_string(gm ? gm->GetScore() : 0);
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    if (ps) {
        SetActive(ps->goldObj, true);
        SetActive(ps->levelSettingObj, true);
    }
    // Raised before Listen(true), so this screen's own handlers are not registered yet at that
    // moment; the score text was therefore written directly above.
    EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
    Listen(true);
    if (ps) {
        SetActive(ps->BackGround1, true);
        SetActive(ps->BackGround2, false);
    }
    // Hearts make sense only with at least two lives, and a bonus level hides them. With fewer
    // than two lives the bar is left as it is.
    ConfigManager* cm = Managers::Config();
    if (cm && cm->gameLife >= 2)
        if (engine::GameObject* bar = HeartsBar()) {
            BonusLevel* bonus = gm ? gm->bonusLevel.Get() : nullptr;
            bar->SetActive(!(bonus && bonus->IsBonus()));
        }
}

// Besides undoing OnEnable this closes the pause hint, so that the next showing does not begin
// with the hint still open.
void UIGameMenu::OnDisable() {
    if (UIPanelSwitch* ps = UIPanelSwitch::instan.Get()) {
        SetActive(ps->levelSettingObj, false);
        SetActive(ps->goldObj, false);
        SetActive(ps->BackGround1, false);
        SetActive(ps->BackGround2, true);
    }
    SetActive(goBackHintPanel, false);
    Listen(false);
}

// A failed level goes first to the continue panel, not straight to the defeat screen.
void UIGameMenu::SwitchDefeatedMenu() {
    if (UIPanelSwitch* ps = UIPanelSwitch::instan.Get())
        ps->PanelSwitch(UITool::GameMenuPanel, UITool::ContinuedLifeMenuPanel, UIAnEnum::fade);
}

void UIGameMenu::SwitchSucceedMenu(const EventArg& pram) {
    engine::Log::Write("SwitchSucceedMenu, pram:", pram.ToJson());
    if (UIPanelSwitch* ps = UIPanelSwitch::instan.Get())
        ps->PanelSwitch(UITool::GameMenuPanel, UITool::SucceedMenuPanel, UIAnEnum::nll);
}

void UIGameMenu::OnScoreTextChange(const EventArg& score) {
    if (engine::Text* t = scoreText.Get()) t->text = std::to_string(score.AsInt());
}

void UIGameMenu::SwitchGoldPanel(const EventArg& coins) {
    if (!coins.IsInt()) {
        engine::Log::Line("SwitchGoldPanel: the bonus level ended without a coin count");
        return;
    }
    if (UIPanelSwitch* ps = UIPanelSwitch::instan.Get()) {
        // Stored before the switch because UIGoldAccountMenu reads this count as soon as it is
        // enabled.
        ps->coinCountGoldLevel = coins.AsInt();
        ps->PanelSwitch(UITool::GameMenuPanel, UITool::GoldAccountMenuPanel, UIAnEnum::fade);
    }
}

// The number of lives left doubles as the index of the heart just lost: with three hearts, going
// from 3 lives to 2 gives left = 2, the last heart. A value without a matching heart is logged and
// ignored.
void UIGameMenu::OnGameLifeChange(const EventArg& leftArg) {
    using engine::Tweens;
    const int left = leftArg.AsInt();
    if (left < 0 || left >= static_cast<int>(hearts.size()) || !hearts[left].Get()) {
        engine::Log::Write("OnGameLifeChange: no heart for ", left, " lives left");
        return;
    }
    // The delayed call below runs half a second later, so it captures references and looks the
    // objects up again instead of keeping raw pointers.
    engine::Ref<engine::GameObject> heart = hearts[left];
    engine::GameObject* bar = HeartsBar();
    engine::GameObject* miss =
        bar ? PrefabPoolManager::Singleton().SpawnObject("miss", PREFAB_TYPE::EFFECT) : nullptr;
    engine::Ref<engine::GameObject> effect = miss;
    if (miss) {
        miss->SetParent(bar, false);
        miss->transform.SetLocalScale({100, 100, 100});
        miss->transform.SetLocalPosition({0, -82, 0});
        const engine::Vector3 target = heart->transform.Position();
        Tweens::Move(*miss, target, 0.3f).SetEase(engine::Ease::OutQuad).SetDelay(0.3f);
        Tweens::Scale(*miss, 0.2f, 0.3f).SetEase(engine::Ease::OutQuad).SetDelay(0.3f);
        if (auto* anim = miss->GetComponentInChildren<engine::SkeletonAnimation>()) {
            anim->ClearTracks();
            anim->SetAnimation(0, "animation", false);
        }
    }
    // The move and shrink tweens wait 0.3 s and last 0.3 s, so at 0.5 s they are still running.
    // They must be killed before the effect returns to the pool, or they would go on moving an
    // object that may already be in use again. The lost heart then swells and fades out; it stays
    // active but invisible until the recharge.
    Tweens::DelayedCall(0.5f, [effect, heart] {
        if (engine::GameObject* e = effect.Get()) {
            Tweens::Kill(e->transform);
            PrefabPoolManager::Singleton().DespawnObject(e, PREFAB_TYPE::EFFECT);
        }
        engine::GameObject* h = heart.Get();
        if (!h) return;
        Tweens::Scale(*h, 3, 0.2f);
        if (auto* image = h->GetComponent<engine::UIImage>())
            engine::UITweens::Fade(*image, 0, 0.2f);
    });
}

// Brings back every heart, lost or not, by resetting scale and alpha and popping them in one by
// one. With three hearts the delays are 0, 0.1 and 0.2 s, so the last is full size after 0.35 s.
void UIGameMenu::OnGameLifeRecharge() {
    using engine::Tweens;
    for (size_t i = 0; i < hearts.size(); ++i) {
        engine::GameObject* h = hearts[i].Get();
        if (!h) continue;
        Tweens::Kill(h->transform);
        h->transform.SetLocalScale({0, 0, 0});
        if (auto* image = h->GetComponent<engine::UIImage>()) {
            // The fade runs on the image and the scaling on the transform, so each needs its own
            // kill; a fade left running would take the alpha back down.
            Tweens::Kill(image);
            image->SetAlpha(1);
        }
        Tweens::Scale(*h, 1, 0.15f)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(static_cast<float>(i) * 0.1f);
    }
}

void UIGameMenu::GoBackBtnEvent() {
    EventManager::TriggerEvent(EVENT_TYPE::OnGamePause);
    // An earlier slide is killed and the card put back below before it rises again, so repeated
    // presses do not leave two tweens pulling at it.
    if (engine::GameObject* card = goBackHintPanelContents.Get()) {
        engine::Tweens::Kill(card->transform);
        if (auto* rect = card->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({0, -1300});
        engine::Tweens::MoveY(*card, 0, 0.5f).SetEase(engine::Ease::OutBack);
    }
    SetActive(goBackHintPanel, true);
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    // During a weapon try-out the card has an extra section, so its background is 450 high instead
    // of 372 and the icon of the equipped weapon is filled in.
    const bool trying = ps && ps->isTryOutWeapon;
    if (engine::UIImage* bg = pauseBG.Get())
        bg->rectTransform().SetSizeDelta({1080, trying ? 450.f : 372.f});
    SetActive(pauseWeaponTry, trying);
    if (!trying) return;
    if (engine::UIImage* icon = puaseWeaponTryIcon.Get(); icon && Global::Exists()) {
        Global& g = Global::Singleton();
        if (g.configManager && g.saveManager) {
            auto it = g.configManager->weaponConfigs.find(g.saveManager->GetWeaponEquiped());
            if (it != g.configManager->weaponConfigs.end()) icon->sprite = it->second.image + "_l";
        }
    }
}

void UIGameMenu::ResumeBtnEvent() {
    EventManager::TriggerEvent(EVENT_TYPE::OnGameResume);
    SetActive(goBackHintPanel, false);
}

void UIGameMenu::QuitBtnEvent() {
    EventManager::TriggerEvent(EVENT_TYPE::OnGameQuit);
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    if (ps) ps->PanelSwitch(UITool::GameMenuPanel, UITool::MainMenuPanel, UIAnEnum::nll);
    SetActive(goBackHintPanel, false);
    // The try-out ends with the quit: clearing the flag and equipping currentEquipWeapon again
    // keeps the trial weapon from staying in the save.
    if (ps && ps->isTryOutWeapon) {
        ps->isTryOutWeapon = false;
        if (SaveManager* save = Managers::Save()) save->SetWeaponEquiped(ps->currentEquipWeapon);
    }
    if (AnotherAdManager* ads = Managers::Ads()) ads->ShowInterstitialAd("ins3");
}

}  // namespace tw
