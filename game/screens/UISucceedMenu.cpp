/*
 * Runs the screen after a won level, from its slide-in to the choice of what follows. Enabling it
 * starts the animations, writes the level label and, if juices are saved, drops the last one into
 * its slot, while Update keeps the reward figures in step with the purse. NextButtonEvent starts
 * WaitThenSwitch, which waits for a closing animation and then tries the possible next panels in
 * order. SwitchTryWeaponMenu has to run before that choice for a try-out offer to appear, since it
 * sets the flag the routine reads. The entries of ets are used by fixed position, so their order
 * matters.
 */
#include "game/screens/UISucceedMenu.h"

#include <cstdlib>

#include "engine/anim/FlipBook.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/OpenCloseAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/AudioManager.h"
#include "game/app/Global.h"
#include "game/app/LangManager.h"
#include "game/app/Managers.h"
#include "game/data/ConfigManager.h"
#include "game/data/RandomSource.h"
#include "game/data/SaveManager.h"
#include "game/screens/LevelPurse.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UITool.h"
#include "game/services/AnotherAdManager.h"

namespace tw {
namespace {

// Half the distance between the coin and the diamond pill of the reward row.
constexpr float kRewardSpacing = 170;

void Play(AUDIO_SFX sfx) {
    if (AudioManager* a = Managers::Audio()) a->PlaySFX(sfx);
}

int JuiceCount() {
    SaveManager* s = Managers::Save();
    return s ? static_cast<int>(s->playerData.juices.size()) : 0;
}

// A missing or dead entry counts as closed, so a wait for something to close ends at once when the
// list is too short.
bool IsOpen(const std::vector<engine::Ref<engine::OpenCloseAnimation>>& list, size_t i) {
    engine::OpenCloseAnimation* a = i < list.size() ? list[i].Get() : nullptr;
    return a && a->IsOpen();
}

// Takes a signed index so that callers can pass count - 1 unchecked: with no juices that is -1,
// which gives null here instead of reading outside the list.
engine::OpenCloseAnimation* At(const std::vector<engine::Ref<engine::OpenCloseAnimation>>& list,
                               int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i].Get() : nullptr;
}

}  // namespace

// OnEnable keeps the answer in isSwitchNewAchiMenu, so the choice of the next panel rests on the
// state when the screen came up, not when the button is pressed.
bool UISucceedMenu::NewAchievementThisGame() {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    AchievementBoard* board = ps ? ps->Achievements() : nullptr;
    return board && board->IsTheGameGetNewAchiment();
}

void UISucceedMenu::Awake() {
    if (engine::GameObject* t = gameObject().Find("ScoreImage/PanelImage/LevelText"))
        levelText = t->GetComponent<engine::Text>();
    nextButton = gameObject().Find("FruitJuiceButton");
    if (engine::GameObject* t = gameObject().Find("Reward/Coins/Text"))
        rewardCoinsText = t->GetComponent<engine::Text>();
    if (engine::GameObject* t = gameObject().Find("Reward/Diamonds/Text"))
        rewardDiamondsText = t->GetComponent<engine::Text>();
    BgImageEffect = gameObject().Find("BGImageEffect");
    PanelImage = gameObject().Find("ScoreImage/PanelImage");
    AchimentImage = gameObject().Find("ScoreImage/Achiment");
    SaveManager* save = Managers::Save();
    if (!save || save->playerData.juices.empty()) return;
    const auto& juices = save->playerData.juices;
    // The last juice is left out because ShowJuice brings it in with its animation. With three
    // juices saved, slots 0 and 1 are filled here and slot 2 waits for OnEnable.
    for (int i = 0;
         i + 1 < static_cast<int>(juices.size()) && i < static_cast<int>(imageList.size()); ++i)
        ShowSlotJuice(i, juices[i]);
}

void UISucceedMenu::Update() {
    const LevelPurse* purse = LevelPurse::Current();
    const int amounts[] = {purse ? purse->coins : 0, purse ? purse->diamonds : 0};
    const engine::Ref<engine::Text>* texts[] = {&rewardCoinsText, &rewardDiamondsText};
    // Only what was paid is shown; one pill alone sits in the middle.
    const bool both = amounts[0] > 0 && amounts[1] > 0;
    for (int i = 0; i < 2; ++i) {
        engine::Text* t = texts[i]->Get();
        // The pill is the text's parent object, so hiding it takes the icon and the figure away
        // together. Without a purse both amounts are 0 and both pills stay hidden.
        engine::GameObject* pill = t ? t->gameObject().Parent() : nullptr;
        if (!pill) continue;
        pill->SetActive(amounts[i] > 0);
        t->text = "+" + std::to_string(amounts[i]);
        if (auto* r = pill->GetComponent<engine::RectTransform>())
            r->SetAnchoredPosition({both ? (i == 0 ? -kRewardSpacing : kRewardSpacing) : 0, 0});
    }
}

// Fills one slot of the box. A slot needs two children, the marker first and the picture second;
// both are switched on before the config lookup, so an unknown juice id leaves the slot visible
// with the sprite it had.
void UISucceedMenu::ShowSlotJuice(int slot, int juiceId) {
    engine::GameObject* s =
        slot < static_cast<int>(imageList.size()) ? imageList[slot].Get() : nullptr;
    if (!s || s->ChildCount() < 2) return;
    engine::GameObject* marker = s->GetChild(0);
    engine::GameObject* picture = s->GetChild(1);
    marker->SetActive(true);
    picture->SetActive(true);
    picture->transform.SetLocalScale({1, 1, 1});
    auto* image = picture->GetComponent<engine::UIImage>();
    ConfigManager* cm = Managers::Config();
    if (!image || !cm) return;
    auto it = cm->juiceConfigs.find(juiceId);
    if (it == cm->juiceConfigs.end()) return;
    image->sprite = it->second.image;
    image->SetNativeSize();
}

// Puts banner and card off screen on opposite sides and moves both to x = 0. The glow follows the
// card: 0.1 s delay, 0.5 s slide, 0.4 s growth, so its flip book starts about one second after
// enabling.
void UISucceedMenu::SlideIn() {
    using engine::Tweens;
    if (engine::GameObject* glow = BgImageEffect.Get()) {
        if (auto* book = glow->GetComponent<engine::FlipBook>()) book->Stop();
        glow->SetActive(false);
    }
    engine::GameObject* banner = AchimentImage.Get();
    engine::GameObject* card = PanelImage.Get();
    if (banner) {
        // The screen can be enabled again while an earlier slide still runs; without the kill, two
        // tweens would write the same position.
        Tweens::Kill(banner->transform);
        banner->transform.SetLocalPosition({-1200, -211, 0});
        Tweens::LocalMoveX(*banner, 0, 0.5f).SetEase(SucceedAC).SetDelay(0.1f);
    }
    if (card) {
        Tweens::Kill(card->transform);
        card->transform.SetLocalPosition({1200, 0, 0});
        // The callbacks run later and hold a Ref and a copy of the curve rather than this
        // component, then check the Ref again because the glow may be gone by that time.
        engine::Ref<engine::GameObject> glowRef = BgImageEffect;
        engine::AnimationCurve curve = SucceedAC;
        Tweens::LocalMoveX(*card, 0, 0.5f)
            .SetEase(SucceedAC)
            .SetDelay(0.1f)
            .OnComplete([glowRef, curve] {
                engine::GameObject* glow = glowRef.Get();
                if (!glow) return;
                glow->SetActive(true);
                glow->transform.SetLocalScale({0, 0, 0});
                engine::Ref<engine::GameObject> g(glow);
                Tweens::Scale(*glow, 1, 0.4f).SetEase(curve).OnComplete([g] {
                    if (engine::GameObject* go = g.Get())
                        if (auto* book = go->GetComponent<engine::FlipBook>()) book->Play();
                });
            });
    }
}

void UISucceedMenu::OnEnable() {
    SlideIn();
    currentNum += 1;
    isSwitchNewAchiMenu = NewAchievementThisGame();
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    // A won level never leads on to the defeat screen, whichever way it reaches the notice of
    // new achievements (the juice wheel too); an earlier continue offer may have left its name.
    if (ps) {
        ps->isFreeContinue = true;
        ps->preSwitchMenuName = UITool::SucceedMenuPanel;
    }
    if (engine::OpenCloseAnimation* a = At(ets, 0)) a->Toggle();
    const int count = JuiceCount();
    // A single juice means the box has just been started afresh, so the markers and pictures of
    // the later slots, perhaps still on from the previous box, are hidden.
    if (count == 1)
        for (size_t i = 1; i < imageList.size(); ++i)
            if (engine::GameObject* s = imageList[i].Get())
                for (int c = 0; c < std::min(2, s->ChildCount()); ++c)
                    s->GetChild(c)->SetActive(false);
    // The saved level is taken to be the next one to play, hence the minus one: a saved level of 6
    // is shown as level 5 completed.
    if (engine::Text* t = levelText.Get()) {
        SaveManager* save = Managers::Save();
        LangManager* lang = Managers::Lang();
        t->text = (lang ? lang->GetTranslation("complete_2") : std::string("complete_2")) + " " +
                  std::to_string(save ? save->playerData.level.GetValue() - 1 : 0);
    }
    // Has to come before ShowJuice, which makes the button pressable again. With no juice saved
    // the button stays locked until EndPlayAni has run and WaitForOpen has finished.
    SetNextPressable(false);
    if (count > 0) ShowJuice(count - 1);
    // With exactly four juices the button swaps to its second child and the btnY sprite, telling
    // the player that the wheel comes next.
    isJuiceCount = count == 4;
    if (engine::GameObject* next = nextButton.Get()) {
        if (next->ChildCount() >= 2) {
            next->GetChild(0)->SetActive(!isJuiceCount);
            next->GetChild(1)->SetActive(isJuiceCount);
        }
        if (auto* image = next->GetComponent<engine::UIImage>())
            image->sprite = isJuiceCount ? "btnY" : "btnB";
    }
    if (SaveManager* save = Managers::Save()) save->SetFinishaFirstLevel();
    Play(AUDIO_SFX::WIN);
}

// Brings in the juice at index num of the saved list, which is also its slot number. Pictures in
// the earlier slots are set back to their centre first, and an index outside the list changes
// nothing, not even the button.
void UISucceedMenu::ShowJuice(int num) {
    SaveManager* save = Managers::Save();
    if (!save || num < 0 || num >= static_cast<int>(save->playerData.juices.size())) return;
    for (int i = 0; i < num && i < static_cast<int>(imageList.size()); ++i)
        if (engine::GameObject* s = imageList[i].Get(); s && s->ChildCount() >= 2)
            s->GetChild(1)->transform.SetLocalPosition({0, 0, 0});
    ShowSlotJuice(num, save->playerData.juices[num]);
    if (engine::OpenCloseAnimation* a = At(juiceEts, num)) {
        // From the closed pose, so a slot used before arrives again.
        a->Snap(false);
        a->Toggle();
    }
    SetNextPressable(true);
    Play(AUDIO_SFX::JUICES_IN_BOX);
}

void UISucceedMenu::SetNextPressable(bool on) {
    engine::GameObject* next = nextButton.Get();
    if (auto* b = next ? next->GetComponent<engine::Button>() : nullptr) b->SetInteractable(on);
}

// Polls once per frame until ets[3] reports open, and then unlocks the button.
engine::Routine UISucceedMenu::WaitForOpen() {
    while (!IsOpen(ets, 3)) co_await engine::NextFrame{};
    SetNextPressable(true);
}

void UISucceedMenu::EndPlayAni() {
    StartRoutine(WaitForOpen());
}

// Starts the way out. The button is locked right away so that a second press cannot start a second
// WaitThenSwitch, and the interstitial is requested only when the box is not full, so that no ad
// comes before the wheel.
void UISucceedMenu::NextButtonEvent() {
    const int count = JuiceCount();
    if (engine::OpenCloseAnimation* a = At(juiceEts, count - 1)) a->SetState(false);
    SetNextPressable(false);
    if (engine::OpenCloseAnimation* a = At(ets, 2)) a->Toggle();
    // A full box stays in the record until its wheel has really opened (the wheel empties it).
    const bool full = count >= 4;
    StartRoutine(WaitThenSwitch(full));
    if (!full && Global::Exists())
        if (AnotherAdManager* ads = Global::Singleton().adManager.get())
            ads->ShowInterstitialAd("ins1");
}

// Waits for ets[1] to close when the box is full and for ets[4] otherwise. Then it tries the
// wheel, the achievement notice, the try-out offer and the game panel, in that order. PanelSwitch
// returns false when it refuses a panel, so a missing one falls through to the next choice instead
// of leaving the player stuck here.
engine::Routine UISucceedMenu::WaitThenSwitch(bool full) {
    while (IsOpen(ets, full ? 1 : 4)) co_await engine::NextFrame{};
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    if (!ps) co_return;
    if (full &&
        ps->PanelSwitch(UITool::SucceedMenuPanel, UITool::JuiceLotteryMenuPanel, UIAnEnum::nll))
        co_return;
    if (isSwitchNewAchiMenu) {
        ps->preSwitchMenuName = UITool::SucceedMenuPanel;
        if (ps->PanelSwitch(UITool::SucceedMenuPanel, UITool::NewAchimentShowPanel, UIAnEnum::nll))
            co_return;
    }
    // The try-out offer stands between this level and the next.
    if (isSwitchTryweaponMenu && !ps->isTryOutWeapon &&
        ps->PanelSwitch(UITool::SucceedMenuPanel, UITool::TryWeaponMenuPanel, UIAnEnum::nll))
        co_return;
    ps->PanelSwitch(UITool::SucceedMenuPanel, UITool::GameMenuPanel, UIAnEnum::nll);
}

// Prepares a try-out offer by picking a random locked weapon and putting its picture on the offer
// panel. currentNum counts the times this screen was enabled, so with IntervalNum at 2 the first
// win returns early and the second can make an offer.
void UISucceedMenu::SwitchTryWeaponMenu() {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    if (currentNum < IntervalNum || (ps && ps->isTryOutWeapon)) return;
    engine::GameObject* panel = ps ? ps->Panel(UITool::WeaponBarMenuPanel) : nullptr;
    engine::GameObject* content =
        panel ? panel->Find("WeaponScrollView/Viewport/Content") : nullptr;
    SaveManager* save = Managers::Save();
    if (!content || !save) return;
    // A declined offer left its list behind; each offer is drawn from the locked weapons now.
    lockList.clear();
    isSwitchTryweaponMenu = false;
    // The weapon bar is two levels deep, pages holding entries, and an entry's object name is its
    // weapon id.
    for (int p = 0; p < content->ChildCount(); ++p) {
        engine::GameObject* page = content->GetChild(p);
        for (int i = 0; i < page->ChildCount(); ++i) {
            const std::string& name = page->GetChild(i)->name;
            char* end = nullptr;
            const long id = std::strtol(name.c_str(), &end, 10);
            // The whole name has to be a number: "12" is accepted, while "12a" and an empty name
            // are skipped.
            if (end == name.c_str() || *end != '\0') continue;
            if (!save->IsWeaponUnlocked(static_cast<int>(id)))
                lockList.push_back(static_cast<int>(id));
        }
    }
    if (lockList.empty()) return;
    isSwitchTryweaponMenu = true;
    randomIndex = RandomSource::Get().Range(0, static_cast<int>(lockList.size()));
    engine::GameObject* tryPanel = ps->Panel(UITool::TryWeaponMenuPanel);
    engine::GameObject* show = tryPanel ? tryPanel->Find("ShowWeaponImage") : nullptr;
    auto* image = show ? show->GetComponent<engine::UIImage>() : nullptr;
    ConfigManager* cm = Managers::Config();
    // The flag and randomIndex are already set at this point, so a missing image or config costs
    // the offer its new picture, not the offer itself.
    if (!image || !cm) return;
    auto it = cm->weaponConfigs.find(lockList[randomIndex]);
    if (it != cm->weaponConfigs.end()) image->sprite = it->second.image + "_l";
}

}  // namespace tw
