/*
 * Runs one reel of the draw machine from opening to prize card. OnEnable resets the reel and ramps
 * up moveY, FixedUpdate moves the pictures through ReelStep, and on the third reel the stop leads
 * to Finale and then RevealCard, which unlocks the weapon. The drawn id must already be set on the
 * menu's button component, because the reset, the reel and the reveal all read it from there.
 * Close puts the moved pieces back for the next draw, and OnDisable grants the weapon if the
 * reveal did not get that far.
 */
#include "game/rewards/WeponLottery.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"
#include "game/app/AudioManager.h"
#include "game/app/Managers.h"
#include "game/app/frame/EventManager.h"
#include "game/app/frame/ResourceHelper.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"
#include "game/rewards/UIWeaponMenu.h"
#include "game/rewards/UIWeaponMenuButtonEvent.h"
#include "game/rewards/WeaponShop.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/services/AnotherAdManager.h"

namespace tw {
namespace {

constexpr int kSlowDownAtTurn = 40;
constexpr float kSlowDownTime = 8;
// The outer stops lie one awardDistance from the middle one: 184 - 170 = 14 and 184 + 170 = 354.
// Change them together with midPosition and awardDistance.
constexpr float kLowestStop = 14;
constexpr float kTopStop = 354;
constexpr float kAwardRestY = 450;
constexpr float kAwardHoverY = 500;
// Below the bottom edge of the tallest phone the canvas has (its half height is 1170).
constexpr float kMachineGoneY = -2000;

void Play(AUDIO_SFX sfx) {
    if (AudioManager* a = Managers::Audio()) a->PlaySFX(sfx);
}

engine::RectTransform* RectOf(engine::GameObject* go) {
    return go ? go->GetComponent<engine::RectTransform>() : nullptr;
}

// A scene curve when one is set, else a named ease of the same character.
engine::Tween Eased(engine::Tween t, const engine::AnimationCurve& curve, engine::Ease fallback) {
    // A curve with fewer than two keys has no shape to follow, so it counts as not set.
    return curve.Length() > 1 ? t.SetEase(curve) : t.SetEase(fallback);
}

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

UIWeaponMenuButtonEvent* WeponLottery::Buttons() {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    return ps ? ps->wbe.Get() : nullptr;
}

// Read afresh on each call, so the reels share one id. 0 means that no menu is there or nothing
// was drawn.
int WeponLottery::DrawnWeapon() {
    UIWeaponMenuButtonEvent* b = Buttons();
    return b ? b->weaponId : 0;
}

int WeponLottery::BringInTurn() const {
    // With the default numbers each reel brings the weapon in one turn before it may stop (24 and
    // 25, 39 and 40, 59 and 60). That one turn moves the picture from the top place to the middle
    // one.
    return SVIndex == 1 ? turns1 : SVIndex == 2 ? turns2 : turns3;
}

int WeponLottery::StopTurns() const {
    return SVIndex == 1 ? numTurns1 : SVIndex == 2 ? numTurns2 : numTurns3;
}

engine::GameObject* WeponLottery::Panel() const {
    engine::GameObject* machine = turnPanel.Get();
    return machine ? machine->Parent() : nullptr;
}

void WeponLottery::Awake() {
    const std::string& n = gameObject().name;
    // The last character of the object's name picks the reel, so the reels must be named with a
    // final 1, 2 or 3. Under another name the value already in SVIndex stays.
    if (!n.empty() && n.back() >= '1' && n.back() <= '3') SVIndex = n.back() - '0';
    currentIndex = SVIndex;
    if (!turnPanel.Get()) turnPanel = gameObject().Parent();
    // The resting places of the machine and, below, of the prize picture are noted before anything
    // animates, because Close returns both to them.
    if (engine::RectTransform* m = RectOf(turnPanel.Get()))
        machinePosition_ = m->AnchoredPosition();
    engine::GameObject* panel = Panel();
    if (!panel) return;
    awardImage = panel->Find("AwardImage");
    if (engine::RectTransform* a = RectOf(awardImage.Get()))
        awardImagePosition = a->AnchoredPosition();
    continueText = turnPanel.Get()->Find("ContinueText");
    getWeaponImage = panel->Find("GetWeaponImage");
    if (engine::GameObject* card = getWeaponImage.Get()) {
        if (engine::GameObject* t = card->Find("ExplainText"))
            skillDes = t->GetComponent<engine::Text>();
        if (engine::GameObject* t = card->Find("NameText"))
            WeaponName = t->GetComponent<engine::Text>();
        equipButton = card->Find("EquipButton");
        goBackButton = card->Find("GoBackButton");
    }
    // The reveal belongs to the last reel; the others need only their stop flash.
    if (SVIndex == 3)
        for (auto [name, slot] :
             {std::pair{"wuqiget", &weaponGetEffect}, {"getcoinlight", &effect}})
            if (engine::GameObject* t =
                    ResourceHelper::LoadPrefab(ResourceHelper::effect_path, name)) {
                engine::GameObject& go = engine::Resources::Instantiate(*t, panel);
                // Both effects wait inactive: Finale switches on weaponGetEffect and RevealCard
                // switches on effect.
                go.SetActive(false);
                go.SetSiblingIndex(0);
                *slot = &go;
            }
    // The machine holds one flash as a template; each reel gets its own copy as a child, so the
    // reels can flash independently.
    if (engine::GameObject* flash = turnPanel.Get()->Find("LockAwardEffect")) {
        engine::GameObject& copy = engine::Resources::Instantiate(*flash, &gameObject());
        copy.SetActive(false);
        lockAwardEffect = &copy;
    }
}

int WeponLottery::RandomWeapon() const {
    ConfigManager* cm = Managers::Config();
    if (!cm || cm->weaponConfigs.empty()) return 0;
    // Any weapon of the list: a list with gaps in its ids still fills every picture.
    auto it = cm->weaponConfigs.begin();
    std::advance(
        it, engine::Runtime::Current().Rand().Range(0, static_cast<int>(cm->weaponConfigs.size())));
    return it->first;
}

void WeponLottery::SetPicture(engine::RectTransform* picture, int weapon) {
    const WeaponConfig* w = WeaponShop::Weapon(weapon);
    // An unknown id, such as the 0 that stands for no weapon, leaves the picture as it was.
    if (!picture || !w) return;
    if (auto* image = picture->gameObject().GetComponent<engine::UIImage>())
        image->sprite = w->image + "_s";
}

void WeponLottery::SetLight(int frame) {
    for (auto& light : indicatorLightArray)
        if (engine::UIImage* image = light.Get())
            image->sprite = "choudao_light_" + std::to_string(frame);
}

void WeponLottery::OnEnable() {
    // The object is reused for each draw, so the flags and counters of the last spin are cleared
    // here. A leftover isPlaye would keep ReelStep from moving the reel at all.
    isPlaye = false;
    isSpeedCut = true;
    currentTurns = 0;
    moveY = 0;
    isExe = true;
    currentTime = 0;
    SetLight(currentIndex);
    SetActive(lockAwardEffect.Get(), false);
    SetActive(awardImage.Get(), false);
    SetActive(continueText.Get(), false);
    const int drawn = DrawnWeapon();
    const WeaponConfig* weapon = WeaponShop::Weapon(drawn);
    if (engine::GameObject* award = awardImage.Get(); award && weapon)
        if (auto* image = award->GetComponent<engine::UIImage>())
            image->sprite = weapon->image + "_l";
    for (std::size_t i = 0; i < images.size(); ++i) {
        SetPicture(images[i].Get(), RandomWeapon());
        // With the default spacing the three pictures start at 14, 184 and 354, lowest first,
        // which is the order ReelStep relies on.
        if (engine::RectTransform* r = images[i].Get())
            r->SetAnchoredPosition({0, kLowestStop + awardDistance * static_cast<float>(i)});
    }
    engine::Ref<WeponLottery> self(this);
    // Raises moveY from 0 to moveMaxSpeed within moveTime. The tween reads and writes through a
    // Ref that it checks on each call, and it has this reel as its target so that OnDisable can
    // kill it.
    Eased(engine::Tweens::To([self] { return self.Get() ? self.Get()->moveY : 0.f; },
                             [self](float v) {
                                 if (WeponLottery* s = self.Get()) s->moveY = v;
                             },
                             moveMaxSpeed, moveTime),
          moveSpeedAC1, engine::Ease::InQuad)
        .SetTarget(this);
    // The flag in the save record lets the first-lottery event fire for one reel only, although
    // each reel runs this code. It is set before the event goes out.
    if (SaveManager* save = Managers::Save(); save && save->playerData.firstWeaponLottery == 0) {
        save->playerData.firstWeaponLottery = 1;
        EventManager::TriggerEvent(EVENT_TYPE::OnFirstWeaponLottery);
    }
    if (engine::Text* name = WeaponName.Get()) name->text = WeaponShop::WeaponName(drawn);
    if (engine::Text* skill = skillDes.Get()) {
        skill->text = WeaponShop::SkillText(drawn);
        // A weapon without a skill has an empty text, so the whole label is hidden, along with its
        // children.
        skill->gameObject().SetActive(!skill->text.empty());
    }
}

void WeponLottery::OnDisable() {
    // The reel's tweens and the reveal sequence end first, so that no later step of theirs runs on
    // a closed panel; then the draw is settled.
    engine::Tweens::Kill(this);
    thirdTweener.Kill();
    CompleteDraw();
}

void WeponLottery::CompleteDraw() {
    SaveManager* save = Managers::Save();
    const int drawn = DrawnWeapon();
    // A weapon that is already unlocked is left alone, so a finished reveal does not add the id a
    // second time.
    if (!save || drawn <= 0 || save->IsWeaponUnlocked(drawn)) return;
    // Closed before the reveal: the bought weapon is the player's all the same.
    if (UIWeaponMenuButtonEvent* b = Buttons()) b->WeaponLock(drawn);
    save->playerData.weapons.push_back(drawn);
    save->SaveData();
}

void WeponLottery::FixedUpdate() {
    // Only the third reel brakes. isSpeedCut lets the braking tween start once per spin, at turn
    // 40 of the 60 it needs. The speed must not reach 0 before those turns are done, or the reel
    // would hang without stopping, so weigh the braking time against the turn numbers.
    if (SVIndex == 3 && isSpeedCut && currentTurns >= kSlowDownAtTurn) {
        isSpeedCut = false;
        engine::Ref<WeponLottery> self(this);
        thirdTweener =
            Eased(engine::Tweens::To([self] { return self.Get() ? self.Get()->moveY : 0.f; },
                                     [self](float v) {
                                         if (WeponLottery* s = self.Get()) s->moveY = v;
                                     },
                                     0, kSlowDownTime),
                  moveSpeedAC2, engine::Ease::OutCubic)
                .SetTarget(this);
    }
    ReelStep(BringInTurn(), StopTurns());
}

void WeponLottery::ReelStep(int t, int n) {
    if (images.size() < 3) return;
    engine::RectTransform* middle = images[1].Get();
    if (!middle) return;
    // The reel stops when it has made n turns and its middle picture has sunk to midPosition. From
    // then on isPlaye makes each further step return at once.
    if (isPlaye || (middle->AnchoredPosition().y <= midPosition && currentTurns >= n)) {
        if (isPlaye) return;
        // A step can carry the pictures past their marks, so all three are set exactly on them.
        images[0].Get()->SetAnchoredPosition({0, kLowestStop});
        middle->SetAnchoredPosition({0, midPosition});
        images[2].Get()->SetAnchoredPosition({0, kTopStop});
        // The middle picture is set to the drawn weapon once more, so the result is right even if
        // the turn numbers are changed and no longer fit together.
        SetPicture(middle, DrawnWeapon());
        // Must come before ShowBlur, which takes the stretch and fade from moveY and at 0 gives
        // the pictures their plain look again.
        moveY = 0;
        ShowBlur();
        PlayStopEffect();
        SetLight(4);
        if (SVIndex == 3 && isExe) {
            isExe = false;
            Play(AUDIO_SFX::CHOUJIANG_GAIN);
            Finale();
        }
        return;
    }
    currentTime += static_cast<float>(engine::Runtime::Current().FixedStep());
    if (currentTime >= lightsFlashingTime) {
        currentTime = 0;
        // Steps the lights through frames 1, 2, 3 and back to 1, since 3 % 3 + 1 = 1. Frame 4 is
        // kept for the stopped reel.
        currentIndex = currentIndex % 3 + 1;
        SetLight(currentIndex);
    }
    // moveY is a distance per physics step, not per second, so changing the fixed step changes how
    // fast the reel runs.
    for (auto& picture : images)
        if (engine::RectTransform* r = picture.Get())
            r->SetAnchoredPosition(r->AnchoredPosition() - engine::Vector2{0, moveY});
    ShowBlur();
    engine::RectTransform* lowest = images[0].Get();
    if (lowest->AnchoredPosition().y > maxTopPosition) return;
    ++currentTurns;
    // The lowest picture is placed relative to the top one, which keeps the spacing even after an
    // overshoot. With pictures at -60, 110 and 280, the lowest one jumps to 450.
    lowest->SetAnchoredPosition({0, images[2].Get()->AnchoredPosition().y + awardDistance});
    // The new picture is chosen while it is at the top, so the drawn weapon then rolls down into
    // view like the others.
    SetPicture(lowest, currentTurns == t ? DrawnWeapon() : RandomWeapon());
    // Restores the lowest-first order: the picture just moved up becomes images[2], and the old
    // middle one becomes images[0].
    std::rotate(images.begin(), images.begin() + 1, images.end());
}

void WeponLottery::ShowBlur() {
    // At speed the pictures stretch along the reel and fade a little: a spinning strip.
    const float speed = std::clamp(moveY / std::max(1.f, moveMaxSpeed), 0.f, 1.f);
    for (auto& picture : images)
        if (engine::RectTransform* r = picture.Get()) {
            // At full speed a picture is 0.85 wide and 1.7 high with an alpha of 0.55; at speed 0
            // all three values are 1.
            r->gameObject().transform.SetLocalScale({1 - 0.15f * speed, 1 + 0.7f * speed, 1});
            if (auto* image = r->gameObject().GetComponent<engine::UIImage>())
                image->SetAlpha(1 - 0.45f * speed);
        }
}

void WeponLottery::PlayStopEffect() {
    // This flag is what ends the spin in ReelStep and what Stopped reports.
    isPlaye = true;
    if (engine::GameObject* flash = lockAwardEffect.Get()) {
        flash->SetSiblingIndex(0);
        flash->transform.SetLocalScale({1, 1, 1});
        if (engine::RectTransform* r = RectOf(flash))
            r->SetAnchoredPosition(images[1].Get()->AnchoredPosition());
        flash->SetActive(true);
        if (auto* anim = flash->GetComponent<engine::SkeletonAnimation>()) {
            // Clearing the tracks lets the flash play from its start on each draw.
            anim->ClearTracks();
            anim->SetAnimation(0, "animation", false);
        }
    }
    // The thump: the reel gives a little as it locks.
    engine::Tweens::Kill(gameObject().transform);
    gameObject().transform.SetLocalScale({1.08f, 0.94f, 1});
    engine::Tweens::Scale(gameObject(), 1, 0.18f).SetEase(engine::Ease::OutBack);
    Play(AUDIO_SFX::CHOUJIANG_STOP);
}

void WeponLottery::Finale() {
    engine::GameObject* machine = turnPanel.Get();
    engine::GameObject* award = awardImage.Get();
    if (!machine || !award) return;
    engine::Ref<WeponLottery> self(this);
    engine::Ref<engine::GameObject> machineRef(machine), awardRef(award);
    // The squash takes 0.8 s. The callback then stretches the machine and drops the prize, and the
    // card follows 1.15 s later, just as the drop ends (0.15 s delay plus 1 s of fall).
    engine::Sequence s = engine::Tweens::NewSequence();
    s.Append(Eased(engine::Tweens::Scale(*machine, engine::Vector3{1.1f, 0.9f, 1}, 0.8f), widthAC,
                   engine::Ease::OutQuad));
    s.AppendCallback([self, machineRef, awardRef] {
        WeponLottery* me = self.Get();
        engine::GameObject* m = machineRef.Get();
        engine::GameObject* a = awardRef.Get();
        if (!me || !m || !a) return;
        engine::Ref<engine::GameObject> burst = me->weaponGetEffect;
        if (engine::RectTransform* r = RectOf(burst.Get()))
            r->SetAnchoredPosition({0, kAwardRestY});
        // The burst waits 0.4 s, as long as the machine's stretch lasts.
        engine::Tweens::DelayedCall(0.4f, [burst] { SetActive(burst.Get(), true); });
        Eased(engine::Tweens::Scale(*m, engine::Vector3{0.6f, 1.4f, 1}, 0.4f), me->turnAniCurve,
              engine::Ease::InBack);
        a->SetActive(true);
        if (engine::RectTransform* r = RectOf(a))
            engine::UITweens::AnchorPosY(*r, kAwardRestY, 1)
                .SetEase(engine::Ease::OutBounce)
                .SetDelay(0.15f);
    });
    s.AppendInterval(1.15f);
    s.AppendCallback([self] {
        if (WeponLottery* me = self.Get()) me->RevealCard();
    });
    // With this reel as its target, the sequence is cancelled by OnDisable, and CompleteDraw then
    // hands over the weapon in its place.
    s.SetTarget(this);
}

void WeponLottery::RevealCard() {
    engine::GameObject* award = awardImage.Get();
    engine::GameObject* machine = turnPanel.Get();
    // The prize floats between 450 and 500 without end, so the tween is kept in weaponAniTwe for
    // Close to kill.
    if (engine::RectTransform* r = RectOf(award))
        weaponAniTwe = Eased(engine::UITweens::AnchorPosY(*r, kAwardHoverY, 1.6f), lengthAC,
                             engine::Ease::InOutSine)
                           .SetLoops(-1, engine::LoopType::Yoyo);
    if (SaveManager* save = Managers::Save()) save->SetWeaponUnlock(DrawnWeapon());
    if (engine::RectTransform* m = RectOf(machine))
        engine::UITweens::AnchorPosY(*m, kMachineGoneY, 0.5f).SetEase(engine::Ease::InBack);
    if (engine::GameObject* card = getWeaponImage.Get()) {
        card->SetActive(true);
        engine::Text* skill = skillDes.Get();
        const bool hasSkill = skill && !skill->text.empty();
        float delay = 0.5f;
        // The parts pop up one after another at 0.5, 0.6, 0.7 and 0.8 s. An absent part still uses
        // up its 0.1 s, so the others keep their times.
        for (engine::GameObject* part :
             {hasSkill ? &skill->gameObject() : nullptr,
              WeaponName.Get() ? &WeaponName.Get()->gameObject() : nullptr, equipButton.Get(),
              goBackButton.Get()}) {
            if (part) {
                part->transform.SetLocalScale({0, 0, 1});
                engine::Tweens::Scale(*part, 1, 0.2f)
                    .SetDelay(delay)
                    .SetEase(engine::Ease::OutBack);
            }
            delay += 0.1f;
        }
        if (skill && skill->gameObject().ChildCount() > 0) {
            engine::Ref<engine::Text> label = skillDes;
            engine::Tweens::DelayedCall(0.1f, [label] {
                engine::Text* t = label.Get();
                if (!t || t->gameObject().ChildCount() == 0) return;
                auto* box = RectOf(&t->gameObject());
                const float w = std::min(t->PreferredWidth(), box ? box->GetRect().width : 0.f);
                // Places the label's first child left of the text, measured from the middle: a
                // text 200 wide gives -200 / 2 - 30 = -130. The width is capped at the box, so a
                // long text does not push the icon further out.
                if (auto* icon = RectOf(t->gameObject().GetChild(0)))
                    icon->SetAnchoredPosition({-w / 2 - 30, 4.4f});
            });
        }
    }
    if (engine::GameObject* glow = effect.Get()) {
        glow->SetActive(true);
        if (engine::RectTransform* r = RectOf(glow)) r->SetAnchoredPosition({0, kAwardRestY});
    }
}

void WeponLottery::Close() {
    if (engine::RectTransform* m = RectOf(turnPanel.Get())) {
        engine::Tweens::Kill(m->gameObject().transform);
        m->gameObject().transform.SetLocalScale({1, 1, 1});
        m->SetAnchoredPosition(machinePosition_);
    }
    SetActive(getWeaponImage.Get(), false);
    if (UIWeaponMenuButtonEvent* b = Buttons()) {
        // The sheet is fetched once, because both the close call and the check for weapons still
        // locked need it.
        engine::GameObject* sheet = b->currentWeaponPanel.Get();
        b->CloseButton(sheet, UIWeaponMenuButtonEvent::AllowLockUnequalZero(sheet));
    }
    weaponAniTwe.Kill();
    SetActive(effect.Get(), false);
    SetActive(weaponGetEffect.Get(), false);
    if (engine::GameObject* award = awardImage.Get()) {
        engine::Tweens::Kill(award->transform);
        if (engine::RectTransform* r = RectOf(award)) r->SetAnchoredPosition(awardImagePosition);
    }
    // Comes last, because switching off the panel also disables this reel and so runs OnDisable.
    if (engine::GameObject* panel = Panel()) panel->SetActive(false);
}

void WeponLottery::EquipBtnEvent() {
    const int drawn = DrawnWeapon();
    UIWeaponMenuButtonEvent* b = Buttons();
    // The drawn id and the sheet are read before Close, which calls into the button component that
    // holds them.
    engine::GameObject* sheet = b ? b->currentWeaponPanel.Get() : nullptr;
    Close();
    if (SaveManager* save = Managers::Save()) save->SetWeaponEquiped(drawn);
    UIWeaponMenu* menu = b ? b->wm.Get() : nullptr;
    // The weapon's tile is found as the child of the sheet that is named by its id.
    if (menu && sheet) menu->ClickWeapon(sheet->Find(std::to_string(drawn)));
    if (AnotherAdManager* ads = Managers::Ads()) ads->ShowInterstitialAd("ins5", true);
}

void WeponLottery::CloseBtnEvent() {
    Close();
    if (AnotherAdManager* ads = Managers::Ads()) ads->ShowInterstitialAd("ins5", true);
}

}  // namespace tw
