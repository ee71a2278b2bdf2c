/*
 * Runs the defeat screen: it shows score, best score and level, offers a reward video or the
 * weapon menu, and leads on to other panels. OnEnable resets the state and picks the offer at
 * random; TryWeapon can then turn the video's reward from coins into the loan of a weapon.
 * VideoButtonEvent asks for the video, and OnRewardAdFinish passes on to GrantReward, which reads
 * isTryWeapon and randomIndex to decide what to give. The weapon owned before a loan is remembered
 * on UIPanelSwitch and equipped again when this screen is next enabled.
 */
#include "game/screens/UIDefeatedMenuButtonEvent.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/AudioManager.h"
#include "game/app/Global.h"
#include "game/app/LangManager.h"
#include "game/app/Managers.h"
#include "game/app/frame/EventManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/RandomSource.h"
#include "game/data/SaveManager.h"
#include "game/play/GameManager.h"
#include "game/screens/UIDefeatedAnimation.h"
#include "game/screens/UIGoldPanel.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UITool.h"
#include "game/services/AnotherAdManager.h"
#include "game/services/SocialAndStats.h"

namespace tw {
namespace {

// Id of the weapon lent first; once it is unlocked, the loans come from lockList instead.
constexpr int kFirstTryWeapon = 65;

void Play(AUDIO_SFX sfx) {
    if (AudioManager* a = Managers::Audio()) a->PlaySFX(sfx);
}

void Click(const std::string& key) {
    if (SocialAndStats* s = Managers::Stats()) s->OnButtonClick(key);
}

void SetActive(const engine::Ref<engine::GameObject>& r, bool on) {
    if (engine::GameObject* go = r.Get()) go->SetActive(on);
}

engine::Text* TextAt(engine::GameObject& root, const char* path) {
    engine::GameObject* go = root.Find(path);
    return go ? go->GetComponent<engine::Text>() : nullptr;
}

int VideoCoin() {
    ConfigManager* cm = Managers::Config();
    // Without a config the amount is 0, and both the button's label and the payment use it.
    return cm ? cm->gameConfig.video_coin.value : 0;
}

void Interstitial() {
    ConfigManager* cm = Managers::Config();
    // Interstitials from this screen appear for type 2 alone; another value or a missing config
    // skips them.
    if (!cm || cm->interstitialType != 2) return;
    if (AnotherAdManager* ads = Global::Singleton().adManager.get())
        ads->ShowInterstitialAd("ins2");
}

void ShowWeapon(const engine::Ref<engine::GameObject>& face, int id) {
    engine::GameObject* f = face.Get();
    engine::GameObject* go = f ? f->Find("WeaponImage") : nullptr;
    auto* image = go ? go->GetComponent<engine::UIImage>() : nullptr;
    ConfigManager* cm = Managers::Config();
    if (!image || !cm) return;
    auto it = cm->weaponConfigs.find(id);
    // The small picture's name is the config's image name plus "_s", so "bow" becomes "bow_s". An
    // unknown id leaves the picture as it is.
    if (it != cm->weaponConfigs.end()) image->sprite = it->second.image + "_s";
}

}  // namespace

bool UIDefeatedMenuButtonEvent::LotteryReady() {
    // The hook may be unset, so it is tested before it is called and an unset one counts as not
    // ready.
    return IsMeetLotteryConditionsery && IsMeetLotteryConditionsery();
}

bool UIDefeatedMenuButtonEvent::HasNewWeapons() const {
    SaveManager* s = Managers::Save();
    return s && !s->playerData.newEquipWeapons.empty();
}

// Collects the parts by path once. A part that is missing leaves an empty reference, which the
// later methods test before use, so a scene may lack some of them.
void UIDefeatedMenuButtonEvent::Awake() {
    engine::GameObject& root = gameObject();
    currentScore = TextAt(root, "ScoreBGImage/CurrentScoreText");
    bestScore = TextAt(root, "ScoreBGImage/BestScoreText");
    levelText = TextAt(root, "ScoreBGImage/LevelPlate/Text");
    newBestImage = root.Find("ScoreBGImage/NewBestImage");
    defaultAward = root.Find("VideoAbveButton/DefaultAward");
    weaponTryOut = root.Find("VideoAbveButton/WeaponTryOut");
    if (engine::GameObject* v = root.Find("VideoAbveButton"))
        videoBtn = v->GetComponent<engine::Button>();
    btnWeapon = root.Find("WeaponMenuButton");
    weaponMenuButtonDot = root.Find("WeaponMenuButton/DotImage");
    weaponMenuNewImage = root.Find("WeaponMenuButton/NewImage");
    btnVideoCountText = TextAt(root, "VideoAbveButton/DefaultAward/Text");
    if (!root.GetComponent<UIDefeatedAnimation>()) root.AddComponent<UIDefeatedAnimation>();
    if (engine::Text* t = btnVideoCountText.Get()) t->text = "+" + std::to_string(VideoCoin());
}

void UIDefeatedMenuButtonEvent::OnEnable() {
    // Both flags start fresh on each showing, so a loan offer or an unanswered video from the last
    // defeat does not carry over.
    isTryWeapon = false;
    awaitingReward_ = false;
    GameManager* gm = Managers::Game();
    const int score = gm ? gm->GetScore() : 0;
    SaveManager* save = Managers::Save();
    const int best = save ? save->GetHighScore() : 0;
    if (engine::Text* t = currentScore.Get()) t->text = std::to_string(score);
    if (engine::Text* t = bestScore.Get()) {
        LangManager* lang = Managers::Lang();
        t->text = (lang ? lang->GetTranslation("fail_1") : std::string("fail_1")) + " " +
                  std::to_string(best);
    }
    if (engine::Text* t = levelText.Get())
        t->text = LangManager::Translate("main_4", "Level") + " " +
                  std::to_string(save ? save->playerData.level.GetValue() : 1);
    if (engine::GameObject* stamp = newBestImage.Get()) {
        engine::Tweens::Kill(stamp->transform);
        // A tie counts as a new best: 1200 against a best of 1200 shows the stamp, 1199 hides it.
        if (score < best) {
            stamp->SetActive(false);
        } else {
            stamp->SetActive(true);
            stamp->transform.SetLocalScale({0, 0, 0});
            // Starts at 0.5 seconds and reaches full size at 1.5, shaped by the scene's curve.
            engine::Tweens::Scale(*stamp, 1, 1).SetEase(qx).SetDelay(0.5f);
        }
    }
    SetActive(defaultAward, true);
    SetActive(weaponTryOut, false);
    // A roll below 50 shows the video button and hides the weapon button, and any other roll does
    // the reverse, so the two share one place on the screen without showing together.
    const bool offerVideo = RandomSource::Get().Range(0, 100) < 50;
    if (engine::Button* b = videoBtn.Get()) b->gameObject().SetActive(offerVideo);
    SetActive(btnWeapon, !offerVideo);
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    if (ps) SetActive(ps->goldObj, true);
    // Ends a loan. If weapon 3 was equipped when weapon 65 was lent, GrantReward stored 3 in
    // currentEquipWeapon, and the next defeat equips 3 again. Clearing the flag keeps later
    // defeats from undoing the player's own choice.
    if (ps && ps->isTryOutWeapon) {
        ps->isTryOutWeapon = false;
        if (save) save->SetWeaponEquiped(ps->currentEquipWeapon);
    }
    SetActive(weaponMenuButtonDot, HasNewWeapons() || LotteryReady());
    if (SocialAndStats* s = Managers::Stats()) s->OnFirstDefeated();
    EventManager::StartListening(EVENT_TYPE::OnRewardAdFinish, this,
                                 &UIDefeatedMenuButtonEvent::OnRewardAdFinish);
    if (SocialAndStats* s = Managers::Stats()) s->OnCustomEvent("RequestReward");
}

void UIDefeatedMenuButtonEvent::OnDisable() {
    // Pairs with the listener added in OnEnable, so a disabled screen does not react to videos
    // started elsewhere.
    EventManager::StopListening(EVENT_TYPE::OnRewardAdFinish, this,
                                &UIDefeatedMenuButtonEvent::OnRewardAdFinish);
}

void UIDefeatedMenuButtonEvent::ReplaysButtonEvent() {
    Interstitial();
    if (UIPanelSwitch* ps = UIPanelSwitch::instan.Get())
        ps->PanelSwitch(UITool::DefeatedMenuPanel, UITool::GameMenuPanel, UIAnEnum::nll);
    Play(AUDIO_SFX::CLICK);
    Click("Defeat_Retry");
}

void UIDefeatedMenuButtonEvent::GoBackBtnEvent() {
    GoBackMainMenu();
}

void UIDefeatedMenuButtonEvent::GoBackMainMenu() {
    Interstitial();
    if (UIPanelSwitch* ps = UIPanelSwitch::instan.Get())
        ps->PanelSwitch(UITool::DefeatedMenuPanel, UITool::MainMenuPanel, UIAnEnum::nll);
    Play(AUDIO_SFX::CLICK);
    Click("Defeat_Main");
}

// Unlike ReplaysButtonEvent it shows no interstitial and records no click, which suits GrantReward
// calling it straight after a reward video.
void UIDefeatedMenuButtonEvent::GoBackGameMenu() {
    if (UIPanelSwitch* ps = UIPanelSwitch::instan.Get())
        ps->PanelSwitch(UITool::DefeatedMenuPanel, UITool::GameMenuPanel, UIAnEnum::nll);
    Play(AUDIO_SFX::CLICK);
}

void UIDefeatedMenuButtonEvent::WeaponMenuSwitch() {
    if (UIPanelSwitch* ps = UIPanelSwitch::instan.Get())
        ps->OpenMenu(UITool::DefeatedMenuPanel, UITool::WeaponBarMenuPanel);
    Click("Defeat_Weapon");
}

void UIDefeatedMenuButtonEvent::VideoButtonEvent() {
    AnotherAdManager* ads = Managers::Ads();
    if (!ads || !ads->CheckAdAvailable()) return;
    // Marks the coming reward as this screen's own; OnRewardAdFinish ignores finish events for
    // which it is not set.
    awaitingReward_ = true;
    ads->ShowRewardedAd("rev4");
    Click(isTryWeapon ? "Try_Defeat_Weapom" : "Defeat_Ad_Coin");
}

void UIDefeatedMenuButtonEvent::OnRewardAdFinish() {
    if (!awaitingReward_) return;
    awaitingReward_ = false;
    engine::Ref<UIDefeatedMenuButtonEvent> self(this);
    // Has no target and checks just that the component still exists, so the reward is given even
    // if the screen is disabled during the delay.
    engine::Tweens::DelayedCall(0.1f, [self] {
        if (UIDefeatedMenuButtonEvent* s = self.Get()) s->GrantReward();
    });
}

void UIDefeatedMenuButtonEvent::GrantReward() {
    SaveManager* save = Managers::Save();
    if (!save) return;
    if (isTryWeapon) {
        UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
        if (ps) {
            // The current weapon has to be stored before SetWeaponEquiped below changes it, or the
            // loan could not be returned.
            ps->currentEquipWeapon = save->GetWeaponEquiped();
            ps->isTryOutWeapon = true;
        }
        // A firstTryWeapon value of 3 or more, or weapon 65 already unlocked, selects the weapon
        // drawn in TryWeapon; otherwise 65 itself is lent.
        const bool firstDone = save->playerData.firstTryWeapon.GetValue() > 2 ||
                               save->IsWeaponUnlocked(kFirstTryWeapon);
        if (firstDone) {
            // With an empty lockList no index passes this test, so the player goes back into the
            // game with the weapon already equipped.
            if (randomIndex >= 0 && randomIndex < static_cast<int>(lockList.size()))
                save->SetWeaponEquiped(lockList[randomIndex]);
        } else {
            save->SetWeaponEquiped(kFirstTryWeapon);
            save->NoFirstTryWeapon();
        }
        GoBackGameMenu();
        return;
    }
    const int coins = VideoCoin();
    save->ChangeCoin(coins, "unknown");
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    engine::GameObject* gold = ps ? ps->goldObj.Get() : nullptr;
    if (UIGoldPanel* panel = gold ? gold->GetComponent<UIGoldPanel>() : nullptr) {
        engine::GameObject* from = weaponTryOut.Get();
        // The count handed to the panel is a fixed 100, whatever amount was credited above.
        panel->CoinProdution(100, from ? from->transform.Position() : engine::Vector3{});
    }
    Play(AUDIO_SFX::COIN);
    // Taking the button away limits the coin reward to one per showing, and the weapon button
    // fills its place.
    if (engine::Button* b = videoBtn.Get()) b->gameObject().SetActive(false);
    SetActive(btnWeapon, true);
}

void UIDefeatedMenuButtonEvent::TryWeapon() {
    isTryWeapon = true;
    // The button's face changes before the save is checked, so it shows the weapon offer even when
    // there is no save to choose a weapon from.
    SetActive(weaponTryOut, true);
    SetActive(defaultAward, false);
    SaveManager* save = Managers::Save();
    if (!save) return;
    // The first offer is the fixed weapon and leaves randomIndex alone, because GrantReward equips
    // that weapon by its id.
    if (save->IsFirstTryWeapon() && !save->IsWeaponUnlocked(kFirstTryWeapon)) {
        ShowWeapon(weaponTryOut, kFirstTryWeapon);
        save->SetFirstTryWeapon();
        return;
    }
    save->NoFirstTryWeapon();
    if (lockList.empty()) return;  // nothing left to lend; the face keeps its picture
    // Keeps the index rather than the id, so GrantReward lends the weapon pictured here only while
    // lockList stays unchanged until the video ends.
    randomIndex = RandomSource::Get().Range(0, static_cast<int>(lockList.size()));
    ShowWeapon(weaponTryOut, lockList[randomIndex]);
}

// New weapons take precedence over the lottery, and the picture and the dot are not shown
// together. OnEnable differs in lighting the dot for either reason.
void UIDefeatedMenuButtonEvent::ShowLotteryHint() {
    if (HasNewWeapons()) {
        SetActive(weaponMenuNewImage, true);
        SetActive(weaponMenuButtonDot, false);
    } else {
        SetActive(weaponMenuNewImage, false);
        SetActive(weaponMenuButtonDot, LotteryReady());
    }
}

void UIDefeatedMenuButtonEvent::ShareBtnEvent() {
    auto& render = engine::Runtime::Current().Module<engine::RenderSystem>();
    // The rest runs in the callback once a frame has been captured; it captures nothing, so it
    // does not depend on this screen still existing.
    render.CaptureFrame([](const engine::Image& image) {
        // The file name is fixed, so each share overwrites the picture of the one before.
        const std::string path = engine::Platform::Folders().UserDataDir() + "/shared_img.png";
        // If the picture cannot be written, no share is started, and the player gets no message
        // from here.
        if (!image.SavePng(path)) return;
        engine::Platform::Share().ShareFile(path, "Melon Rumba", "Come to play Melon Rumba!");
    });
}

}  // namespace tw
