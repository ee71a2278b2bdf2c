/*
 * Keeps a bank that grows by 2 for each juice event and pays it out as diamonds when the player
 * collects. Game events drive it: OnJuiceGet fills the bank, OnCreateLevelReward shows the gain in
 * play, and OnGameGiveUp chooses the next panel. For bank type 1 that can be ShowDefeatPanel,
 * which feeds the pig and ends in OpenBankPanel; isDefeat then makes OnClickMainClose go on to the
 * defeat screen. The amount itself lives in the save data, while juices holds what the defeat show
 * needs.
 */
#include "game/rewards/UIPigBank.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"
#include "game/app/AudioManager.h"
#include "game/app/Global.h"
#include "game/app/Managers.h"
#include "game/app/PrefabPoolManager.h"
#include "game/app/frame/EventManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/RandomSource.h"
#include "game/data/SaveManager.h"
#include "game/screens/UIGoldPanel.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UISucceedMenu.h"
#include "game/screens/UITool.h"
#include "game/services/SocialAndStats.h"

namespace tw {
namespace {

constexpr const char* kCoinCounter = "Canvas/BasePanel/Panel/GoldPanel/Coin";
constexpr const char* kDiamondCounter = "Canvas/BasePanel/Panel/GoldPanel/Diamond";
constexpr const char* kShareButton = "Canvas/BasePanel/Panel/DefeatedMenuPanel/ShareButton";

void Click() {
    if (AudioManager* a = Managers::Audio()) a->PlaySFX(AUDIO_SFX::CLICK);
}

void Custom(const std::string& name, const SocialAndStats::Attributes* attrs = nullptr) {
    if (SocialAndStats* s = Managers::Stats()) s->OnCustomEvent(name, attrs);
}

UIGoldPanel* GoldPanel() {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    engine::GameObject* gold = ps ? ps->goldObj.Get() : nullptr;
    return gold ? gold->GetComponent<UIGoldPanel>() : nullptr;
}

int Bank() {
    SaveManager* s = Managers::Save();
    return s ? s->playerData.bank.GetValue() : 0;
}

void SetText(const engine::Ref<engine::Text>& t, int value) {
    if (engine::Text* label = t.Get()) label->text = std::to_string(value);
}

void SetActive(const engine::Ref<engine::GameObject>& r, bool on) {
    if (engine::GameObject* go = r.Get()) go->SetActive(on);
}

void Switch(const std::string& from, const std::string& to) {
    if (UIPanelSwitch* ps = UIPanelSwitch::instan.Get()) ps->PanelSwitch(from, to, UIAnEnum::fade);
}

}  // namespace

// Type 1 can run the pig show after giving up; type 2, also used without a config, hides the
// counters in play and shows rewards with the tip.
int UIPigBank::BankType() {
    if (ConfigManager* cm = Managers::Config()) return cm->bankType;
    return 2;
}

// Places plate k of n in rows of three, 260 apart across and 336 down, with a short last row
// centred. f counts full rows and inRow the plates in k's row. For n = 5, k = 4: r = 1, f = 1,
// inRow = 2, so x = (1 - 0.5) * 260 = 130 and y = -168. With two or three full rows, the rows lie
// at 336, 0 and -336.
engine::Vector2 UIPigBank::PlatePosition(int k, int n) {
    const int r = k / 3;
    const int f = n / 3;
    const int inRow = r == f ? n % 3 : 3;
    float y = 0;
    if (f == 1)
        y = r == 0 ? 168.f : -168.f;
    else if (f > 1)
        y = static_cast<float>(1 - r) * 336.f;
    float x = 0;
    if (inRow == 3)
        x = static_cast<float>(k % 3) * 260.f - 260.f;
    else if (inRow == 2)
        x = (static_cast<float>(k % 3) - 0.5f) * 260.f;
    return {x, y};
}

void UIPigBank::Awake() {
    // Room for the juices of a long level, so that pouring one in play allocates nothing.
    juices.reserve(kJuiceRoom);
    if (!enable) {
        SetActive(btnMain, false);
        return;
    }
    // bankBuyed at 0 marks a save the bank has not touched yet. It gets the configured start
    // amount and the marker moves to -1, so a later Awake does not refill the bank.
    if (SaveManager* s = Managers::Save(); s && s->playerData.bankBuyed.GetValue() == 0) {
        int start = 0;
        if (ConfigManager* cm = Global::Singleton().configManager.get())
            start = cm->gameConfig.pigbank_default.value;
        s->playerData.bank.SetValue(start);
        s->playerData.bankBuyed.SetValue(-1);
        s->SaveData();
    }
    // The defeat screen's share button gives its place to the bank display.
    engine::Text* label = defeatBankText.Get();
    engine::GameObject* display =
        label && label->gameObject().Parent() ? label->gameObject().Parent()->Parent() : nullptr;
    if (engine::GameObject* share = engine::Runtime::Current().Find(kShareButton);
        share && display) {
        display->SetParent(share, false);
        display->transform.SetLocalPosition({0, 0, 0});
        display->SetActive(true);
        // Only the components are turned off: the object itself must stay active, as the display
        // is now its child.
        if (auto* image = share->GetComponent<engine::UIImage>()) image->SetEnabled(false);
        if (auto* button = share->GetComponent<engine::Button>()) button->SetEnabled(false);
    }
    // ShowDefeatPanel moves the pig to bigPig and needs this place to start over.
    if (engine::SkeletonAnimation* p = pig.Get()) pigOriginPos = p->transform().LocalPosition();
    SetActive(btnCollect, true);
    SetActive(btnDefeatCollect, true);
    SetText(defeatBankText, Bank());
}

void UIPigBank::OnEnable() {
    Listen(true);
}

void UIPigBank::OnDisable() {
    Listen(false);
}

// The two lists must match entry for entry, or a handler would stay registered after OnDisable.
// listening_ ignores a repeated call, so nothing is registered twice. Subscription does not depend
// on enable: the handlers test it themselves, and OnGameGiveUp acts even when it is off because it
// also moves the game on to the next panel.
void UIPigBank::Listen(bool on) {
    using E = EVENT_TYPE;
    if (on == listening_) return;
    listening_ = on;
    if (on) {
        EventManager::StartListening(E::OnGameStart, this, &UIPigBank::OnGameStart);
        EventManager::StartListening(E::OnExitToMenu, this, &UIPigBank::OnExitToMenu);
        EventManager::StartListening(E::OnMainMenuDisable, this, &UIPigBank::OnMainMenuDisable);
        EventManager::StartListening(E::OnJuiceGet, this, &UIPigBank::OnJuiceGet);
        EventManager::StartListening(E::OnCreateLevelReward, this, &UIPigBank::OnCreateLevelReward);
        EventManager::StartListening(E::OnGameFinishLevel, this, &UIPigBank::OnLevelEnd);
        EventManager::StartListening(E::OnGameFailed, this, &UIPigBank::OnLevelEnd);
        EventManager::StartListening(E::OnPiggyBankTypeChange, this,
                                     &UIPigBank::OnPiggyBankTypeChange);
        EventManager::StartListening(E::OnGameGiveUp, this, &UIPigBank::OnGameGiveUp);
    } else {
        EventManager::StopListening(E::OnGameStart, this, &UIPigBank::OnGameStart);
        EventManager::StopListening(E::OnExitToMenu, this, &UIPigBank::OnExitToMenu);
        EventManager::StopListening(E::OnMainMenuDisable, this, &UIPigBank::OnMainMenuDisable);
        EventManager::StopListening(E::OnJuiceGet, this, &UIPigBank::OnJuiceGet);
        EventManager::StopListening(E::OnCreateLevelReward, this, &UIPigBank::OnCreateLevelReward);
        EventManager::StopListening(E::OnGameFinishLevel, this, &UIPigBank::OnLevelEnd);
        EventManager::StopListening(E::OnGameFailed, this, &UIPigBank::OnLevelEnd);
        EventManager::StopListening(E::OnPiggyBankTypeChange, this,
                                    &UIPigBank::OnPiggyBankTypeChange);
        EventManager::StopListening(E::OnGameGiveUp, this, &UIPigBank::OnGameGiveUp);
    }
}

void UIPigBank::ScaleCounters(float scale) {
    engine::Runtime& rt = engine::Runtime::Current();
    for (const char* path : {kCoinCounter, kDiamondCounter})
        if (engine::GameObject* go = rt.Find(path))
            go->transform.SetLocalScale({scale, scale, scale});
}

void UIPigBank::OnGameStart() {
    if (!enable) return;
    SetActive(btnMain, false);
    // The counters stay hidden until OnLevelEnd or OnExitToMenu scales them back to 1.
    if (BankType() == 2) ScaleCounters(0);
}

void UIPigBank::OnExitToMenu() {
    if (!enable) return;
    if (BankType() == 2) ScaleCounters(1);
    // The main menu is showing again: so is its piggy button.
    SetActive(btnMain, true);
}

void UIPigBank::OnMainMenuDisable() {
    if (!enable) return;
    SetActive(btnMain, false);
}

// An argument that is no int is kept as 0 and still earns the 2. Three juices thus add 6 to the
// bank and three entries to juices.
void UIPigBank::OnJuiceGet(const EventArg& juice) {
    if (!enable) return;
    juices.push_back(juice.IsInt() ? juice.AsInt() : 0);
    if (SaveManager* s = Managers::Save()) s->playerData.bank.Add(2);
}

void UIPigBank::OnLevelEnd() {
    if (!enable) return;
    // The tip may still be sliding from the last reward, and its own tween hides it only after 2.2
    // s.
    if (engine::RectTransform* tip = tipInGame.Get()) {
        engine::Tweens::Kill(tip);
        tip->gameObject().SetActive(false);
    }
    SetText(defeatBankText, Bank());
    if (BankType() == 2) ScaleCounters(1);
}

void UIPigBank::OnPiggyBankTypeChange() {
    if (!enable || BankType() != 2) return;
    // Only screens taller than 16:9 go on: 1080 by 2340 gives 2.17, while 1080 by 1920 gives 1.78
    // and returns. The width is taken as at least 1 to avoid dividing by zero.
    const float ratio = static_cast<float>(engine::Screen::height()) /
                        static_cast<float>(std::max(1, engine::Screen::width()));
    if (ratio <= 16.f / 9.f) return;
    if (engine::RectTransform* tip = tipInGame.Get()) {
        engine::Vector2 min = tip->OffsetMin();
        tip->SetOffsetMin({min.x + 44, min.y + 44});
        tip->SetSizeDelta({210, 234});
    }
}

// Types other than 2 get just the coin effect of 5. Type 2 floats a +5 and a coin up from the
// reward, sends 2 diamonds to the gold panel, the amount OnJuiceGet banks per juice, and slides
// the tip with the current total into view. A reward without a component starts at the origin.
void UIPigBank::OnCreateLevelReward(const EventArg& reward) {
    if (!enable) return;
    engine::Component* source = reward.AsComponent();
    const engine::Vector3 p = source ? source->transform().Position() : engine::Vector3{0, 0, 0};
    UIGoldPanel* gold = GoldPanel();
    if (BankType() != 2) {
        if (gold) gold->CoinProdution(5, p);
        return;
    }
    using engine::Tweens;
    auto& pools = PrefabPoolManager::Singleton();
    engine::GameObject* canvas = engine::Runtime::Current().Find("Canvas");
    engine::GameObject* score = pools.SpawnObject("score", PREFAB_TYPE::EFFECT);
    engine::GameObject* coin = pools.SpawnObject("coin", PREFAB_TYPE::SPRITE);
    if (score) {
        // A pooled object can still carry tweens and values from its last use, so they are stopped
        // and set anew.
        Tweens::Kill(score->transform);
        if (canvas) score->SetParent(canvas);
        score->transform.SetPosition(p);
        score->transform.SetLocalScale({0, 0, 0});
        engine::Text* text = score->GetComponentInChildren<engine::Text>();
        if (text) {
            Tweens::Kill(text);
            text->text = "+5";
            text->SetAlpha(0.3f);
            // Gone at 0.8 + 0.4 = 1.2 s, when the rise ends and the delayed call below returns
            // both objects to their pools.
            engine::UITweens::Fade(*text, 0, 0.4f).SetDelay(0.8f);
        }
        Tweens::Scale(*score, 1, 0.3f).SetEase(engine::Ease::OutBack);
        Tweens::Move(*score, p + engine::Vector3{0, 2, 0}, 1.2f);
    }
    if (coin) {
        Tweens::Kill(coin->transform);
        coin->transform.SetPosition(p + engine::Vector3{-0.8f, 0.1f, 0});
        coin->transform.SetLocalScale({0, 0, 0});
        Tweens::Move(*coin, p + engine::Vector3{-0.8f, 2.1f, 0}, 1.2f);
        Tweens::Scale(*coin, 1, 0.3f).SetEase(engine::Ease::OutBack);
    }
    engine::Ref<engine::GameObject> scoreRef(score), coinRef(coin);
    Tweens::DelayedCall(1.2f, [scoreRef, coinRef] {
        auto& pm = PrefabPoolManager::Singleton();
        if (engine::GameObject* s = scoreRef.Get()) {
            Tweens::Kill(s->transform);
            pm.DespawnObject(s, PREFAB_TYPE::EFFECT);
        }
        if (engine::GameObject* c = coinRef.Get()) {
            Tweens::Kill(c->transform);
            pm.DespawnObject(c, PREFAB_TYPE::SPRITE);
        }
    });
    SetText(tipInGameText, Bank());
    if (gold) gold->DiamondProdution(2, p);
    if (engine::RectTransform* tip = tipInGame.Get()) {
        Tweens::Kill(tip);
        tip->gameObject().SetActive(true);
        const engine::Vector2 home = tip->AnchoredPosition();
        engine::Ref<engine::RectTransform> tipRef(tip);
        engine::UITweens::AnchorPos(*tip, home + engine::Vector2{0, -234}, 0.5f)
            .SetEase(engine::Ease::OutQuad)
            .SetSnapping(true);
        // The tip waits below from 0.5 s to 1.7 s, goes back up and hides at 2.2 s.
        engine::UITweens::AnchorPos(*tip, home, 0.5f)
            .SetEase(engine::Ease::OutQuad)
            .SetSnapping(true)
            .SetDelay(1.7f)
            .OnComplete([tipRef] {
                if (engine::RectTransform* t = tipRef.Get()) t->gameObject().SetActive(false);
            });
    }
}

// Order matters: the achievement notice comes before the pig show, and the juices are dropped
// there because the show that would clear them is skipped. The show needs type 1 and at least one
// juice; otherwise the defeat screen follows directly. The panel name is kept, since
// OnClickDefeatPanelClose needs it later.
void UIPigBank::OnGameGiveUp(const EventArg& panel) {
    continuePanelName = panel.IsText() ? panel.AsText() : UITool::ContinuedLifeMenuPanel;
    if (UISucceedMenu::NewAchievementThisGame()) {
        juices.clear();
        Switch(continuePanelName, UITool::NewAchimentShowPanel);
    } else if (enable && !juices.empty() && BankType() == 1) {
        ShowDefeatPanel();
    } else {
        Switch(continuePanelName, UITool::DefeatedMenuPanel);
    }
}

// Parts are set to scale 0 before the panel appears, so none flashes at full size. They pop in
// 0.06 s apart, part 5 after 0.3 s. ShowDefeatPanel passes report as false, which leaves out the
// statistics event and the click sound.
void UIPigBank::OpenBankPanel(engine::GameObject* btn, bool report) {
    SetActive(btnCollect, true);
    SetText(bankText, Bank());
    for (size_t k = 0; k < mainPanelAnimations.size(); ++k)
        if (engine::GameObject* part = mainPanelAnimations[k].Get()) {
            engine::Tweens::Kill(part->transform);
            part->transform.SetLocalScale({0, 0, 0});
            engine::Tweens::Scale(*part, 1, 0.3f)
                .SetEase(engine::Ease::OutBack)
                .SetDelay(0.06f * static_cast<float>(k));
        }
    SetActive(mainPanel, true);
    if (!report) return;
    Custom("PiggyBank_" + (btn ? btn->name : std::string("btnMain")));
    Click();
}

void UIPigBank::OnClickMainBtn(engine::GameObject* btn) {
    OpenBankPanel(btn ? btn : btnMain.Get(), true);
}

// The bank is emptied before the diamonds are added, so a second press finds 0 and pays nothing,
// though the event is still sent with 0.
void UIPigBank::Collect() {
    const int amount = std::max(0, Bank());
    if (amount > 0) {
        // Not null here: Bank returns 0 without a save manager, and amount is above 0.
        SaveManager* s = Managers::Save();
        s->playerData.bank.SetValue(0);
        s->ChangeDiamond(amount);
        if (UIGoldPanel* gold = GoldPanel()) {
            engine::Vector3 from{0, 0, 0};
            if (engine::Text* t = bankText.Get()) from = t->transform().Position();
            gold->DiamondProdution(amount, from);
        }
        SetText(defeatBankText, 0);
    }
    SocialAndStats::Attributes got{{"diamonds", std::to_string(amount)}};
    Custom("PiggyBank_Get", &got);
}

void UIPigBank::OnClickCollect() {
    Collect();
    OnClickMainClose();
}

void UIPigBank::OnClickMainClose() {
    SetActive(mainPanel, false);
    Click();
    // Set when the pig show opened this panel. It is cleared before moving on, so a later visit
    // from the main menu closes without switching panels.
    if (isDefeat) {
        isDefeat = false;
        OnClickDefeatPanelClose();
    }
}

void UIPigBank::OnClickDefeatCollect() {
    Collect();
    OnClickDefeatPanelClose();
}

void UIPigBank::OnClickDefeatPanelClose() {
    SetActive(defeatPanel, false);
    Switch(continuePanelName.empty() ? UITool::ContinuedLifeMenuPanel : continuePanelName,
           UITool::DefeatedMenuPanel);
}

void UIPigBank::ShowDefeatPanel() {
    using engine::Tweens;
    using engine::Vector3;
    isDefeat = true;
    SetActive(defeatPanel, true);
    engine::GameObject* buttonRow = nullptr;
    if (engine::GameObject* b = btnDefeatCollect.Get()) buttonRow = b->Parent();
    // Buttons and tip stay hidden until the pig has grown; the last callback brings them back.
    if (buttonRow) buttonRow->SetActive(false);
    engine::SkeletonAnimation* p = pig.Get();
    if (p) {
        p->transform().SetLocalPosition(pigOriginPos);
        p->ClearTracks();
        p->SetAnimation(0, "animation_mini", true);
    }
    engine::GameObject* tipGroup = nullptr;
    if (engine::Text* t = tipText.Get()) {
        tipGroup = t->gameObject().Parent();
        t->text = std::to_string(Bank());
    }
    if (tipGroup) tipGroup->SetActive(false);

    // Nine or more juices are laid out as a full grid of nine, but only eight plates are made,
    // leaving the last cell free while more is shown.
    const int n = std::min(9, static_cast<int>(juices.size()));
    engine::GameObject* tmpl = plate.Get();
    ConfigManager* cm = Managers::Config();
    for (int k = 0; tmpl && p && k < std::min(8, n); ++k) {
        engine::GameObject& copy = engine::Resources::Instantiate(*tmpl, tmpl->Parent());
        copy.SetActive(true);
        copy.transform.SetLocalScale({0, 0, 0});
        if (engine::GameObject* j = copy.Find("juice"))
            if (auto* image = j->GetComponent<engine::UIImage>(); image && cm) {
                auto it = cm->juiceConfigs.find(juices[k]);
                if (it != cm->juiceConfigs.end()) image->sprite = it->second.image;
            }
        const engine::Vector2 at = PlatePosition(k, n);
        copy.transform.SetLocalPosition({at.x, at.y, 0});
        plates.emplace_back(&copy);
        const Vector3 start = copy.transform.LocalPosition();
        const Vector3 end = p->transform().LocalPosition();
        Vector3 mid = (start + end) * 0.5f;
        mid.x += RandomSource::Get().Range(-120.f, 120.f);
        const float fk = static_cast<float>(k), fn = static_cast<float>(n);
        Tweens::Scale(copy, 1, 0.2f).SetEase(engine::Ease::OutQuad).SetDelay(0.15f * fk);
        const float fly = fn * 0.15f + fk * 0.15f + 0.3f;
        Tweens::Scale(copy, 0.3f, 0.4f).SetEase(engine::Ease::OutQuad).SetDelay(fly);
        engine::Ref<engine::GameObject> plateRef(&copy);
        engine::Ref<engine::GameObject> diamondRef = diamond;
        engine::Ref<engine::SkeletonAnimation> pigRef = pig;
        Tweens::Path(copy, {start, mid, end}, 0.4f, engine::PathSpace::Local)
            .SetEase(engine::Ease::OutQuad)
            .SetDelay(fly)
            .OnComplete([plateRef, diamondRef, pigRef] {
                if (engine::GameObject* pl = plateRef.Get()) engine::Runtime::Current().Destroy(pl);
                engine::GameObject* d = diamondRef.Get();
                engine::SkeletonAnimation* pg = pigRef.Get();
                if (!d || !pg) return;
                const Vector3 pigAt = pg->transform().Position();
                d->SetActive(true);
                d->transform.SetPosition(pigAt + Vector3{-0.4f, 1.5f, 0});
                Tweens::Move(*d, pigAt + Vector3{-0.4f, 2.5f, 0}, 1.2f).OnComplete([diamondRef] {
                    if (engine::GameObject* dd = diamondRef.Get()) dd->SetActive(false);
                });
            });
        Tweens::Rotate(copy, Vector3{0, 0, 360}, 0.4f, engine::RotateMode::LocalAxisAdd)
            .SetDelay(fn * 0.15f + fk * 0.1f + 0.3f);
    }
    SetActive(more, juices.size() > 8);
    if (p) {
        p->transform().SetLocalPosition(pigOriginPos);
        // Half the final 100, so the pig doubles in size on its way to bigPig.
        p->transform().SetLocalScale({50, 50, 50});
        engine::Ref<UIPigBank> self(this);
        engine::GameObject& pigGo = p->gameObject();
        const Vector3 target =
            bigPig.Get() ? bigPig->transform().Position() : pigGo.transform.Position();
        const float wait = static_cast<float>(n) * 0.3f + 1;
        Tweens::Move(pigGo, target, 1.2f).SetEase(engine::Ease::OutQuad).SetDelay(wait);
        Tweens::Scale(pigGo, 100, 1.2f)
            .SetEase(engine::Ease::OutQuad)
            .SetDelay(wait)
            .OnComplete([self, tipGroup = engine::Ref<engine::GameObject>(tipGroup),
                         row = engine::Ref<engine::GameObject>(buttonRow)] {
                UIPigBank* s = self.Get();
                if (!s) return;
                SetActive(s->more, false);
                SetActive(s->defeatPanel, false);
                // isDefeat is still true here, so closing this panel leads to the defeat screen.
                s->OpenBankPanel(nullptr, false);
                if (engine::SkeletonAnimation* pg = s->pig.Get())
                    pg->SetAnimation(0, "animation_big", true);
                if (engine::GameObject* g = tipGroup.Get()) {
                    g->transform.SetLocalScale({0, 1, 0});
                    g->SetActive(true);
                    Tweens::Scale(*g, 1, 0.4f).SetEase(engine::Ease::OutBack);
                }
                if (engine::GameObject* r = row.Get()) {
                    r->SetActive(true);
                    for (int c = 0; c < r->ChildCount(); ++c) {
                        engine::GameObject* b = r->GetChild(c);
                        b->transform.SetLocalScale({0, 0, 0});
                        Tweens::Scale(*b, 1, 0.3f)
                            .SetEase(engine::Ease::OutBack)
                            .SetDelay(0.2f * static_cast<float>(c));
                    }
                }
            });
    }
    // The callbacks above hold Refs and do not read juices, so the list can go before they run;
    // left in place it would feed the pig again next time.
    juices.clear();
}

}  // namespace tw
