/*
 * Settles the coins of a bonus level, whose count UIGameMenu left in UIPanelSwitch before
 * switching here. Either button ends in Pay, directly for the decline button and by way of the
 * reward event for the ad button. Pay changes the balance, sends coins flying to the gold panel
 * and switches back to the game menu after a delay, which raises OnGameStart there. Two flags,
 * reset at each showing, guard the flow: paid_ allows one payment, and awaitingReward_ ties a
 * finished ad to this screen's own request.
 */
#include "game/screens/UIGoldAccountMenu.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/Global.h"
#include "game/app/Managers.h"
#include "game/app/frame/EventManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"
#include "game/play/BonusLevel.h"
#include "game/play/GameManager.h"
#include "game/play/Juicer.h"
#include "game/screens/UIGoldPanel.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UITool.h"
#include "game/services/AnotherAdManager.h"
#include "game/services/SocialAndStats.h"

namespace tw {
namespace {

// Looks a counter up by name under the shared gold bar; null if the bar or the counter is absent.
engine::GameObject* Counter(const char* name) {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    engine::GameObject* gold = ps ? ps->goldObj.Get() : nullptr;
    return gold ? gold->Find(name) : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& r, bool on) {
    if (engine::GameObject* go = r.Get()) go->SetActive(on);
}

int Collected() {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    return ps ? ps->coinCountGoldLevel : 0;
}

}  // namespace

void UIGoldAccountMenu::Awake() {
    btnVideo = gameObject().Find("TripleButton");
    btnThanks = gameObject().Find("NoThankButton");
    if (engine::GameObject* t = gameObject().Find("Gold/Text"))
        coinText = t->GetComponent<engine::Text>();
}

void UIGoldAccountMenu::OnEnable() {
    paid_ = false;
    awaitingReward_ = false;
    SetActive(btnThanks, true);
    SetActive(btnVideo, true);
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    // The game menu hides the gold bar when it is disabled, so this screen turns it on for itself.
    if (ps) SetActive(ps->goldObj, true);
    engine::GameObject* coin = Counter("Coin");
    // A coin counter below full size means the counters had been shrunk away. Both are enlarged
    // for this showing, and needScale makes OnDisable shrink them again; counters already at full
    // size are left alone on both occasions.
    if (coin && coin->transform.LocalScale().x < 1) {
        needScale = true;
        coin->transform.SetLocalScale({1, 1, 1});
        if (engine::GameObject* d = Counter("Diamond")) d->transform.SetLocalScale({1, 1, 1});
    }
    if (engine::Text* t = coinText.Get()) t->text = "+ " + std::to_string(Collected());
    GameManager* gm = Managers::Game();
    Juicer* juicer = gm ? gm->juicer.Get() : nullptr;
    BonusLevel* bonus = gm ? gm->bonusLevel.Get() : nullptr;
    ConfigManager* cm = Managers::Config();
    if (engine::UIImage* image = juiceImage.Get(); image && juicer && bonus && cm) {
        // The bonus level number indexes bonus_list, whose entry is the key into juiceConfigs. An
        // index out of range or an unknown key leaves the previous sprite in place.
        const int index = bonus->GetBonusLevel();
        if (index >= 0 && index < static_cast<int>(juicer->bonus_list.size())) {
            auto it = cm->juiceConfigs.find(juicer->bonus_list[index]);
            if (it != cm->juiceConfigs.end()) image->sprite = it->second.image;
        }
    }
    EventManager::StartListening(EVENT_TYPE::OnRewardAdFinish, this,
                                 &UIGoldAccountMenu::OnRewardAdFinish);
    if (SocialAndStats* s = Managers::Stats()) s->OnCustomEvent("RequestReward");
}

void UIGoldAccountMenu::OnDisable() {
    if (needScale) {
        needScale = false;
        for (const char* name : {"Coin", "Diamond"})
            if (engine::GameObject* c = Counter(name)) c->transform.SetLocalScale({0, 0, 0});
    }
    EventManager::StopListening(EVENT_TYPE::OnRewardAdFinish, this,
                                &UIGoldAccountMenu::OnRewardAdFinish);
}

void UIGoldAccountMenu::TripleBtnEvent() {
    AnotherAdManager* ads = Managers::Ads();
    if (paid_ || !ads || !ads->CheckAdAvailable()) return;
    // Set before the ad is requested, so that a finish event raised during the call itself is
    // still accepted.
    awaitingReward_ = true;
    ads->ShowRewardedAd("rev6");
    if (SocialAndStats* s = Managers::Stats()) s->OnButtonClick("Crazy_Double");
}

void UIGoldAccountMenu::NoThankBtnEvent() {
    Pay(1, Collected());
}

void UIGoldAccountMenu::OnRewardAdFinish() {
    // Reward events are broadcast to all listeners, so one this screen did not ask for must not
    // pay out.
    if (!awaitingReward_) return;
    awaitingReward_ = false;
    engine::Ref<UIGoldAccountMenu> self(this);
    engine::Tweens::DelayedCall(0.1f, [self] {
        // Adds twice the collected count on top of the coins themselves, three times in total:
        // with 40 collected, 80 are added and 120 icons requested, which CoinProdution cuts to 10.
        if (UIGoldAccountMenu* s = self.Get()) s->Pay(2, 3 * Collected());
    });
}

void UIGoldAccountMenu::Pay(int times, int flyCount) {
    if (paid_) return;
    // Set first and cleared only by the next OnEnable, so neither a second press nor a late reward
    // can pay again during the wait before the switch.
    paid_ = true;
    SetActive(btnVideo, false);
    SetActive(btnThanks, false);
    const int coins = Collected();
    if (SaveManager* save = Managers::Save()) save->ChangeCoin(times * coins, "unknown");
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    engine::GameObject* gold = ps ? ps->goldObj.Get() : nullptr;
    if (UIGoldPanel* panel = gold ? gold->GetComponent<UIGoldPanel>() : nullptr) {
        engine::Text* t = coinText.Get();
        // Only for show: the balance has already been changed above, and flyCount has no effect on
        // it.
        panel->CoinProdution(flyCount, t ? t->transform().Position() : engine::Vector3{});
    }
    engine::Tweens::DelayedCall(1.8f, [] {
        if (UIPanelSwitch* s = UIPanelSwitch::instan.Get())
            s->PanelSwitch(UITool::GoldAccountMenuPanel, UITool::GameMenuPanel, UIAnEnum::nll);
    });
}

}  // namespace tw
