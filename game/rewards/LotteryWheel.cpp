/*
 * Runs a visit to a prize wheel as a chain of tweens and callbacks. The first spin draws a troop,
 * turns the wheel to it and hands out the prize in EndOfSpin; the won segment is then removed, the
 * remaining ones spread over the circle, and a second spin is offered for an ad. currentCount, 0
 * before the first prize and 1 after it, decides which spin may start, and leaving_ keeps the way
 * out from being taken twice. Delayed callbacks hold engine::Ref handles and test them, since the
 * wheel may be gone when they run.
 */
#include "game/rewards/LotteryWheel.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"
#include "game/app/AudioManager.h"
#include "game/app/Global.h"
#include "game/app/LangManager.h"
#include "game/app/frame/EventManager.h"
#include "game/app/frame/ResourceHelper.h"
#include "game/data/ConfigManager.h"
#include "game/data/RandomSource.h"
#include "game/data/SaveManager.h"
#include "game/rewards/PrizeSheet.h"
#include "game/screens/UIGoldPanel.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/services/AnotherAdManager.h"
#include "game/services/SocialAndStats.h"

namespace tw {
namespace {

// The pointer's angle in the wheel's frame when the wheel stands at 0: the scene turns "Dial"
// so that this lies straight up on the screen.
constexpr float kPointer = 120;

// Null without a Global, so callers test the result and the wheel still turns when nothing can be
// saved.
SaveManager* Save() {
    return Global::Exists() ? Global::Singleton().saveManager.get() : nullptr;
}

ConfigManager* Config() {
    return Global::Exists() ? Global::Singleton().configManager.get() : nullptr;
}

void Play(AUDIO_SFX sfx) {
    if (Global::Exists())
        if (AudioManager* a = Global::Singleton().audioManager.get()) a->PlaySFX(sfx);
}

// Without a language manager the key itself is shown.
std::string Translate(const std::string& key) {
    LangManager* lm = Global::Exists() ? Global::Singleton().langManager.get() : nullptr;
    return lm ? lm->GetTranslation(key) : key;
}

UIGoldPanel* GoldPanel() {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    engine::GameObject* gold = ps ? ps->goldObj.Get() : nullptr;
    return gold ? gold->GetComponent<UIGoldPanel>() : nullptr;
}

// Brings an angle into one turn. fmod keeps the sign of its input, hence the correction: 3690
// becomes 90, and -30 becomes 330.
float Wrap(float degrees) {
    float a = std::fmod(degrees, 360.f);
    return a < 0 ? a + 360.f : a;
}

// The shorter way round between two angles, from 0 to 180: from 10 to 350 the wrapped difference
// is 340, so the result is 20.
float ShortDiff(float from, float to) {
    float d = Wrap(to - from);
    return d > 180 ? 360 - d : d;
}

// A skill number of 0 or less means the weapon has none. The result points into the configuration
// map, so it must not outlive that entry.
const SkillConfig* SkillOf(const WeaponConfig& weapon) {
    ConfigManager* cm = Config();
    if (!cm || weapon.skill <= 0) return nullptr;
    auto it = cm->skillConfigs.find(weapon.skill);
    return it == cm->skillConfigs.end() ? nullptr : &it->second;
}

// Reads the amount back from the label that LabelSegments wrote. from_chars leaves n at 0 when the
// text does not begin with a number.
int LabelNumber(engine::GameObject* prize) {
    engine::GameObject* label = prize ? prize->Find("Text") : nullptr;
    auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
    int n = 0;
    if (text) std::from_chars(text->text.data(), text->text.data() + text->text.size(), n);
    return n;
}

}  // namespace

// Turning the wheel moves the pointer the opposite way in the wheel's own frame: at a turn of 90
// it points at 120 - 90 = 30.
float LotteryWheel::PointerAngle(float wheelTurn) {
    return Wrap(kPointer - wheelTurn);
}

// Finds which third each remaining segment should move to so that they turn as little as possible
// in total. It tries the six orders of 0, 120 and 240: segments at 0, 90 and 180 get 0, 120 and
// 240 at a cost of 0 + 30 + 60 = 90. The result is in the order of the input, with at most three
// entries. next_permutation reaches all six because the array starts in ascending order.
std::vector<float> LotteryWheel::ThirdsFor(const std::vector<float>& current) {
    std::array<float, 3> thirds{0, 120, 240};
    std::array<float, 3> best = thirds;
    float bestCost = 1e9f;
    do {
        float cost = 0;
        for (size_t i = 0; i < current.size() && i < 3; ++i)
            cost += ShortDiff(current[i], thirds[i]);
        // The small margin lets the earlier order win a tie despite rounding. For 90, 180 and 270,
        // both 0, 120, 240 and 120, 240, 0 cost 180, and the first is kept.
        if (cost < bestCost - 1e-3f) {
            bestCost = cost;
            best = thirds;
        }
    } while (std::next_permutation(thirds.begin(), thirds.end()));
    return {best.begin(), best.begin() + std::min<size_t>(3, current.size())};
}

// DialImage1 is the wheel that spins and gets rearranged; DialImage2 is the model RestoreLayout
// copies the four-segment layout from. The lookups may come back empty, so later code tests them
// before use.
void LotteryWheel::Awake() {
    engine::GameObject& root = gameObject();
    dial_ = root.Find("Dial");
    dialImage1_ = root.Find("Dial/DialImage1");
    dialImage2_ = root.Find("Dial2/DialImage2");
    spinButton_ = root.Find("SpinButton");
    spinButtonThree_ = root.Find("SpinButtonThree");
    closeButton_ = root.Find("CloseButton");
    weaponPrize_ = root.Find("GetWeaponImage");
    if (!dialImage1_.Get() || !dialImage2_.Get())
        engine::Log::Write("LotteryWheel: ", root.name,
                           " has no Dial/DialImage1 or Dial2/DialImage2");
}

// Keeps one inactive copy per effect name under the wheel and hands it out again on later calls.
// If the cached copy has been destroyed, a new one is made; a missing prefab gives null.
engine::GameObject* LotteryWheel::Effect(const char* name) {
    auto it = effects_.find(name);
    if (it != effects_.end() && it->second.Get()) return it->second.Get();
    engine::GameObject* tmpl = ResourceHelper::LoadEffectPrefab(name);
    if (!tmpl) return nullptr;
    engine::GameObject& copy = engine::Resources::Instantiate(*tmpl, &gameObject());
    copy.SetActive(false);
    effects_[name] = &copy;
    return &copy;
}

// The parent is set before the position, because a change of parent afterwards could move the
// effect off its target. Activation comes last so that it does not appear at its old place.
void LotteryWheel::PlaceEffect(engine::GameObject& effect, engine::GameObject& on,
                               engine::GameObject& under) {
    effect.SetParent(&under, false);
    effect.transform.SetPosition(on.transform.Position());
    effect.SetActive(true);
}

void LotteryWheel::SetShown(const char* path, bool on) {
    if (engine::GameObject* go = gameObject().Find(path)) go->SetActive(on);
}

// Child 0 of a segment is its prize. Child 1, where there is one, bears the number of the
// segment's mask as its name, which Relayout reads.
engine::GameObject* LotteryWheel::Prize(engine::GameObject& segment) const {
    return segment.ChildCount() > 0 ? segment.GetChild(0) : nullptr;
}

void LotteryWheel::ShowCurrency(bool on) {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    engine::GameObject* gold = ps ? ps->goldObj.Get() : nullptr;
    if (!gold) return;
    gold->SetActive(on);
    // Above the wheel's backdrop, which comes later among the panels.
    if (on) gold->SetAsLastSibling();
}

void LotteryWheel::Custom(const std::string& name) {
    if (Global::Exists())
        if (SocialAndStats* s = Global::Singleton().socialAndStats.get()) s->OnCustomEvent(name);
}

void LotteryWheel::Button(const std::string& name) {
    if (Global::Exists())
        if (SocialAndStats* s = Global::Singleton().socialAndStats.get()) s->OnButtonClick(name);
}

// Resets the state of the last visit and draws this one's prizes. The table must be built before
// the rest, since the segment map, the labels and both spins read it. Up to three currency troops
// take the first three segments in troop order and the weapon troop takes the fourth. With no
// weapon left to win, the weapon troop keeps its segment but weighs nothing in the draws.
void LotteryWheel::BuildVisit() {
    leaving_ = false;
    currentCount = 0;
    isAwardWeapon = false;
    removeObj.Reset();
    const bool weaponLeft = !PrizeSheet::Locked(PrizeSheetIndex()).empty();
    table.Build(PrizeRows(), RandomSource::Get(), weaponLeft);
    awardObjDic.clear();
    engine::GameObject* wheel = DialImage1();
    for (size_t i = 0; wheel && i < table.currencyTroops.size() && i < 3; ++i)
        awardObjDic[table.currencyTroops[i]] = wheel->Find(kSegments[i]);
    if (wheel && table.weaponTroop) awardObjDic[table.weaponTroop] = wheel->Find(kSegments[3]);
    LabelSegments();
    ChooseWeapon();
}

// What is written here is read back later: PayCurrency takes the amount from the text, and
// SecondSpin tells coins from diamonds by the sprite's name. The weapon segment is skipped because
// ChooseWeapon sets its picture.
void LotteryWheel::LabelSegments() {
    for (const auto& [troop, ref] : awardObjDic) {
        engine::GameObject* segment = ref.Get();
        const LotteryPrize* row = table.First(troop);
        engine::GameObject* prize = segment ? Prize(*segment) : nullptr;
        if (!prize || !row || troop == table.weaponTroop) continue;
        if (engine::GameObject* label = prize->Find("Text"))
            if (auto* text = label->GetComponent<engine::Text>())
                text->text = std::to_string(row->quantity);
        if (auto* image = prize->GetComponent<engine::UIImage>())
            image->sprite = row->type == LotteryPrize::kCoins ? "coin" : "diamond";
    }
}

// Picks one locked weapon at random for the whole visit, so the picture on the segment and the
// weapon ShowWeaponPrize unlocks are the same. With nothing locked or no configuration,
// weaponConfig keeps its earlier value.
void LotteryWheel::ChooseWeapon() {
    const std::vector<int> locked = PrizeSheet::Locked(PrizeSheetIndex());
    ConfigManager* cm = Config();
    if (locked.empty() || !cm) return;
    const int id = locked[RandomSource::Get().Range(0, static_cast<int>(locked.size()))];
    auto it = cm->weaponConfigs.find(id);
    if (it == cm->weaponConfigs.end()) return;
    weaponConfig = it->second;
    engine::GameObject* wheel = DialImage1();
    engine::GameObject* pink = wheel ? wheel->Find(kSegments[3]) : nullptr;
    engine::GameObject* prize = pink ? Prize(*pink) : nullptr;
    if (auto* image = prize ? prize->GetComponent<engine::UIImage>() : nullptr)
        image->sprite = weaponConfig->image + "_l";
}

// Undoes what Relayout did on an earlier visit by copying scale, positions, rotations, fills and
// active flags from the model dial.
void LotteryWheel::RestoreLayout() {
    engine::GameObject* from = dialImage2_.Get();
    engine::GameObject* to = DialImage1();
    if (!from || !to) return;
    to->transform.SetLocalScale(from->transform.LocalScale());
    to->transform.SetLocalEulerAngles({0, 0, 0});
    // Child 0 is left alone. Children 1 to kSegmentCount are the segments, which also carry a fill
    // and a prize; the ones after them need just their own transform and active flag.
    for (int k = 1; k < from->ChildCount() && k < to->ChildCount(); ++k) {
        engine::GameObject* src = from->GetChild(k);
        engine::GameObject* dst = to->GetChild(k);
        if (k <= kSegmentCount) {
            auto* a = src->GetComponent<engine::UIImage>();
            auto* b = dst->GetComponent<engine::UIImage>();
            if (a && b) b->fillAmount = a->fillAmount;
            if (src->ChildCount() > 0 && dst->ChildCount() > 0) {
                engine::Transform& p = dst->GetChild(0)->transform;
                p.SetLocalPosition(src->GetChild(0)->transform.LocalPosition());
                p.SetLocalRotation(src->GetChild(0)->transform.LocalRotation());
            }
        }
        dst->SetActive(src->ActiveSelf());
        dst->transform.SetLocalPosition(src->transform.LocalPosition());
        dst->transform.SetLocalRotation(src->transform.LocalRotation());
        dst->transform.SetLocalScale(src->transform.LocalScale());
    }
    // A segment taken out on an earlier visit hid its mask.
    for (auto& mask : maskImage)
        if (engine::GameObject* m = mask.Get()) m->SetActive(true);
}

// The flag makes repeated calls harmless: registering twice would answer one finished ad twice,
// and stopping twice does nothing.
void LotteryWheel::ListenAds(bool on) {
    if (on == listening_) return;
    listening_ = on;
    if (on)
        EventManager::StartListening(EVENT_TYPE::OnRewardAdFinish, this,
                                     &LotteryWheel::OnRewardAdFinish);
    else
        EventManager::StopListening(EVENT_TYPE::OnRewardAdFinish, this,
                                    &LotteryWheel::OnRewardAdFinish);
}

// Checks that no spin is running, that no prize has been won yet and that the wheel permits the
// spin, and only then lets BeforeFirstSpin act. StartFirstSpin does not repeat these checks, so
// code calling it directly must make them itself.
void LotteryWheel::SpinButtonEvent() {
    if (Spinning() || currentCount != 0 || !FirstSpinAllowed()) return;
    BeforeFirstSpin();
    StartFirstSpin();
}

// The prize is settled before the wheel moves; the turn merely shows it. Nothing is paid until
// EndOfSpin runs on completion.
void LotteryWheel::StartFirstSpin() {
    engine::GameObject* wheel = DialImage1();
    if (!wheel) return;
    engine::Random& rng = RandomSource::Get();
    number = table.DrawFirst(rng);
    if (number == 0) {
        engine::Log::Write("LotteryWheel: ", gameObject().name, " has no prize to win");
        return;
    }
    const LotteryPrize* row = table.First(number);
    isCoin = row && row->type == LotteryPrize::kCoins;
    isAwardWeapon = row && row->type == LotteryPrize::kWeapon;
    // The margin keeps r between 4 and 86, so the pointer does not stop on a divider. The stopping
    // angle comes from the troop number alone, so the segments must lie on the dial in the order
    // of their troops. Troop 1 with r = 45 stops at a turn of 0 after ten rounds, with the pointer
    // at 120 in the wheel's frame. FastBeyond360 keeps those rounds from being cut to the shortest
    // way.
    const float r =
        rng.Range(LotteryPrizeTable::kFirstMargin, 90 - LotteryPrizeTable::kFirstMargin);
    engine::Ref<LotteryWheel> self(this);
    Tweener =
        engine::Tweens::LocalRotate(*wheel, {0, 0, LotteryPrizeTable::FirstSpinAngle(number, r)},
                                    turnTime, engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::InOutQuad)
            .OnComplete([self] {
                if (LotteryWheel* w = self.Get()) w->EndOfSpin();
            });
    // The second list is built while number still holds the first winner, because SecondSpin
    // overwrites it.
    table.BuildThree(number);
    OnSpinStarted();
    Play(AUDIO_SFX::DIAL_TURN);
    if (engine::GameObject* b = SpinButton()) b->SetActive(false);
    // The flag is set before the event goes out, so listeners already see it set, and later spins
    // do not raise the event again.
    if (SaveManager* save = Save(); save && save->playerData.firstJuiceLottery == 0) {
        save->playerData.firstJuiceLottery = 1;
        EventManager::TriggerEvent(EVENT_TYPE::OnFirstLottery);
    }
}

// Both spins end here, and currentCount tells them apart. After a first spin the wheel is
// rearranged; after a second one a currency prize closes it. A weapon prize waits for the player
// instead: its screen leads on through EquipWeapon or GoBackLottery.
void LotteryWheel::EndOfSpin() {
    auto it = awardObjDic.find(number);
    engine::GameObject* segment = it == awardObjDic.end() ? nullptr : it->second.Get();
    if (isAwardWeapon)
        ShowWeaponPrize();
    else if (segment)
        PayCurrency(*segment);
    if (currentCount == 0) {
        currentCount = 1;
        removeObj = segment;
        // Dropping the entry leaves Relayout with the remaining segments and keeps the second spin
        // from landing on the one removed. The segment pointer was taken above, so it stays
        // usable.
        if (it != awardObjDic.end()) awardObjDic.erase(it);
        Relayout();
    } else if (!isAwardWeapon) {
        // Set before CloseWheel, which adds it to the wait before the screen changes.
        OverAniDelay = 1;
        CloseWheel(1);
    }
}

// Pays the amount on the segment's label, as coins or diamonds according to the isCoin the spin
// has set. The save is credited directly, so the payment does not depend on the gold panel being
// there for its display.
void LotteryWheel::PayCurrency(engine::GameObject& segment) {
    engine::GameObject* prize = Prize(segment);
    if (!prize) return;
    awardNum = LabelNumber(prize);
    if (engine::GameObject* flash = Effect("getcoinlight_1s")) {
        PlaceEffect(*flash, *prize, gameObject());
        engine::Ref<engine::GameObject> f(flash);
        engine::Tweens::DelayedCall(1, [f] {
            if (engine::GameObject* go = f.Get()) go->SetActive(false);
        });
    }
    SaveManager* save = Save();
    UIGoldPanel* gold = GoldPanel();
    const engine::Vector3 from = prize->transform.Position();
    if (isCoin) {
        if (save) save->ChangeCoin(awardNum, "unknown");
        if (gold) gold->CoinProdution(awardNum, from);
    } else {
        if (save) save->ChangeDiamond(awardNum);
        if (gold) gold->DiamondProdution(awardNum, from);
    }
}

// Goes from four segments to three in two stages. After delay1 the won segment shrinks away and
// the wheel turns back to 0; after delay2 the others move to their thirds, widen their fill and
// shift their prizes. The new offer hangs on the wheel's turn back, so the next spin starts from
// 0.
void LotteryWheel::Relayout() {
    using engine::Tweens;
    engine::GameObject* wheel = DialImage1();
    if (!wheel) return;
    if (engine::GameObject* removed = removeObj.Get()) {
        Tweens::Scale(*removed, 0, 0.2f).SetEase(engine::Ease::Linear).SetDelay(delay1);
        // Starts at -1 because 0 is a real mask index, and from_chars leaves the value alone when
        // the name holds no number.
        int mask = -1;
        if (removed->ChildCount() > 1) {
            const std::string& name = removed->GetChild(1)->name;
            std::from_chars(name.data(), name.data() + name.size(), mask);
        }
        if (mask >= 0 && mask < static_cast<int>(maskImage.size()))
            if (engine::GameObject* m = maskImage[mask].Get()) m->SetActive(false);
    }
    engine::Ref<LotteryWheel> self(this);
    Tweens::LocalRotate(*wheel, {0, 0, 0}, 0.5f)
        .SetEase(engine::Ease::Linear)
        .SetDelay(delay1)
        .OnComplete([self] {
            if (LotteryWheel* w = self.Get()) w->OfferAgain();
        });
    // Both lists grow together, so thirds[i] belongs to rest[i]. The angles are read now, before
    // the tweens below begin to change them.
    std::vector<engine::GameObject*> rest;
    std::vector<float> angles;
    for (const auto& [troop, ref] : awardObjDic)
        if (engine::GameObject* s = ref.Get()) {
            rest.push_back(s);
            angles.push_back(Wrap(s->transform.LocalEulerAngles().z));
        }
    const std::vector<float> thirds = ThirdsFor(angles);
    for (size_t i = 0; i < rest.size() && i < thirds.size(); ++i) {
        engine::GameObject& s = *rest[i];
        Tweens::LocalRotate(s, {0, 0, thirds[i]}, tweenTime2)
            .SetEase(engine::Ease::Linear)
            .SetDelay(delay2);
        if (auto* image = s.GetComponent<engine::UIImage>())
            engine::UITweens::FillAmount(*image, kThirdFill, tweenTime2)
                .SetEase(engine::Ease::Linear)
                .SetDelay(delay2);
        if (engine::GameObject* prize = Prize(s)) {
            if (auto* rect = prize->GetComponent<engine::RectTransform>())
                engine::UITweens::AnchorPos(*rect, thirdPrizePos, tweenTime2)
                    .SetEase(engine::Ease::Linear)
                    .SetDelay(delay2);
            Tweens::LocalRotate(*prize, {0, 0, thirdPrizeAngle}, tweenTime2)
                .SetEase(engine::Ease::Linear)
                .SetDelay(delay2);
        }
    }
    FireTurns();
}

// A weapon won first ends the visit through its own screen, so no second spin is offered then. The
// leaving_ test covers a player who left while the wheel was still turning back.
void LotteryWheel::OfferAgain() {
    if (isAwardWeapon || leaving_) return;
    if (engine::GameObject* c = closeButton_.Get()) c->SetActive(true);
    if (engine::GameObject* again = spinButtonThree_.Get()) again->SetActive(true);
    OnOfferShown();
}

// This only starts the ad. The spin follows from the reward event, by way of OnRewardAdFinish and
// OnAdReward, so without that event the button stays and currentCount remains 1.
void LotteryWheel::ThreeSpinButtonEvent() {
    if (Spinning() || currentCount != 1 || !Global::Exists()) return;
    AnotherAdManager* ads = Global::Singleton().adManager.get();
    if (!ads || !ads->CheckAdAvailable()) return;
    ads->ShowRewardedAd(AgainPlacement());
    Button("JuiceLottery_Again");
}

// The event does not say which ad was watched, so the checks in what follows must decide whether a
// spin is due. Activity is tested after the delay rather than before it, because the panel may be
// switched away in between.
void LotteryWheel::OnRewardAdFinish() {
    engine::Ref<LotteryWheel> self(this);
    engine::Tweens::DelayedCall(0.1f, [self] {
        LotteryWheel* w = self.Get();
        if (w && w->gameObject().ActiveInHierarchy()) w->OnAdReward();
    });
}

void LotteryWheel::OnAdReward() {
    SecondSpin();
}

// Spins the three-segment wheel, provided the first prize has been taken out and nothing is
// turning. currentCount stays at 1, which is how EndOfSpin knows that the visit is over.
void LotteryWheel::SecondSpin() {
    engine::GameObject* wheel = DialImage1();
    if (!wheel || Spinning() || currentCount != 1) return;
    if (engine::GameObject* again = spinButtonThree_.Get()) again->SetActive(false);
    if (engine::GameObject* c = closeButton_.Get()) c->SetActive(false);
    engine::Random& rng = RandomSource::Get();
    number = table.DrawSecond(rng);
    const LotteryPrize* row = table.First(number);
    // Locked weapons are looked up again, since the list may have changed after the visit was
    // built.
    isAwardWeapon =
        row && row->type == LotteryPrize::kWeapon && !PrizeSheet::Locked(PrizeSheetIndex()).empty();
    auto it = awardObjDic.find(number);
    engine::GameObject* segment = it == awardObjDic.end() ? nullptr : it->second.Get();
    // An empty draw gives 0, which has no segment, so the wheel closes instead of leaving the
    // player with both buttons hidden.
    if (!segment) {
        engine::Log::Write("LotteryWheel: ", gameObject().name, " has no segment for troop ",
                           number);
        CloseWheel(0);
        return;
    }
    // LabelSegments writes "coin" or "diamond", and just the first contains a 'c'. Renaming either
    // sprite must keep that difference.
    if (!isAwardWeapon)
        if (engine::GameObject* prize = Prize(*segment))
            if (auto* image = prize->GetComponent<engine::UIImage>())
                isCoin = image->sprite.find('c') != std::string::npos;
    // Read from the scene, so Relayout's tweens must have brought the segment to its third by now.
    // For a segment at 120 and r = 60 the turn is 360 - 120 + 60 + 3600 = 3900, which is 300
    // within one round; the pointer then lies at 180, the middle of the segment's 120 to 240.
    const float a = Wrap(segment->transform.LocalEulerAngles().z);
    const float r =
        rng.Range(LotteryPrizeTable::kSecondMargin, 120 - LotteryPrizeTable::kSecondMargin);
    engine::Ref<LotteryWheel> self(this);
    Tweener = engine::Tweens::LocalRotate(*wheel, {0, 0, LotteryPrizeTable::SecondSpinAngle(a, r)},
                                          turnTime, engine::RotateMode::FastBeyond360)
                  .SetEase(engine::Ease::InOutQuad)
                  .OnComplete([self] {
                      if (LotteryWheel* w = self.Get()) w->EndOfSpin();
                  });
    OnSpinStarted();
    Play(AUDIO_SFX::DIAL_TURN);
}

// Fills in and animates the weapon screen. The unlock is saved here, not on a button press, so the
// weapon is kept even if the player goes back without equipping it. WeaponId remembers it for
// EquipWeapon.
void LotteryWheel::ShowWeaponPrize() {
    engine::GameObject* display = weaponPrize_.Get();
    if (!display) return;
    engine::GameObject* picture = display->Find("WeaponImage");
    if (weaponConfig) {
        WeaponId = weaponConfig->id;
        if (auto* image = picture ? picture->GetComponent<engine::UIImage>() : nullptr)
            image->sprite = weaponConfig->image + "_l";
        if (engine::GameObject* name = display->Find("NameText"))
            if (auto* t = name->GetComponent<engine::Text>())
                t->text = Translate(weaponConfig->desc);
        engine::GameObject* explain = display->Find("ExplainText");
        const SkillConfig* skill = SkillOf(*weaponConfig);
        if (explain) {
            explain->SetActive(skill != nullptr);
            if (auto* t = explain->GetComponent<engine::Text>(); t && skill)
                t->text = Translate(skill->desc);
        }
        if (SaveManager* save = Save()) save->SetWeaponUnlock(WeaponId);
    }
    if (engine::GameObject* bg = display->ChildCount() > 0 ? display->GetChild(0) : nullptr)
        if (auto* image = bg->GetComponent<engine::UIImage>()) {
            image->SetAlpha(0);
            engine::UITweens::Fade(*image, 0.95f, 0.4f).SetEase(engine::Ease::Linear);
        }
    ShowCurrency(false);
    display->SetActive(true);
    if (picture) {
        if (engine::GameObject* glow = Effect("getcoinlight"))
            PlaceEffect(*glow, *picture, *display->GetChild(0));
        picture->transform.SetLocalScale({0, 0, 0});
        // The curve set on the component wins; without keys in it, OutBack is used.
        auto grow = engine::Tweens::Scale(*picture, 1, 0.3f);
        if (!weaponImageAniCurve.Keys().empty())
            grow.SetEase(weaponImageAniCurve);
        else
            grow.SetEase(engine::Ease::OutBack);
    }
    engine::Ref<engine::GameObject> shown(display);
    // Placed a moment later, once the new text and the shown display can be measured. The child
    // goes half the text's width plus 30 to the left: a width of 200 gives x = -130.
    engine::Tweens::DelayedCall(0.1f, [shown] {
        engine::GameObject* d = shown.Get();
        engine::GameObject* explain = d ? d->Find("ExplainText") : nullptr;
        auto* text = explain ? explain->GetComponent<engine::Text>() : nullptr;
        if (!text || explain->ChildCount() == 0) return;
        explain->GetChild(0)->transform.SetLocalPosition(
            {-text->PreferredWidth() / 2 - 30, 4.4f, 0});
    });
    // The remaining children pop up one after another: child 2 after 0.7 s, child 3 after 0.8 s,
    // and so on. They start at scale 0 so that they stay unseen while waiting.
    for (int k = 2; k < display->ChildCount(); ++k) {
        engine::GameObject* child = display->GetChild(k);
        child->transform.SetLocalScale({0, 0, 0});
        engine::Tweens::Scale(*child, 1, 0.2f)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(0.7f + 0.1f * static_cast<float>(k - 2));
    }
}

// WeaponId stays at or below 0 when there is no weapon to equip; the screen closes either way.
void LotteryWheel::EquipWeapon() {
    if (SaveManager* save = Save(); save && WeaponId > 0) save->SetWeaponEquiped(WeaponId);
    GoBackLottery();
}

// The leaving_ test comes first so that a second press changes nothing. OverAniDelay goes back to
// 0 because there is no payment animation to wait for, and the screen changes after 0.5 s.
void LotteryWheel::GoBackLottery() {
    if (leaving_) return;
    if (auto it = effects_.find("getcoinlight"); it != effects_.end())
        if (engine::GameObject* glow = it->second.Get()) glow->SetActive(false);
    OverAniDelay = 0;
    if (engine::GameObject* display = weaponPrize_.Get()) display->SetActive(false);
    CloseWheel(0);
}

// The delay argument moves just the shrinking; the change of screen waits for OverAniDelay + 0.5,
// so callers must keep the two in step. After a currency prize both are 1: the dial shrinks from 1
// s to 2 s and the switch comes at 1.5 s, halfway through.
void LotteryWheel::CloseWheel(float delay) {
    if (leaving_) return;
    leaving_ = true;
    if (engine::GameObject* dial = Dial()) {
        auto shrink = engine::Tweens::Scale(*dial, 0, 1).SetDelay(delay);
        if (!dialAniCurve.Keys().empty()) shrink.SetEase(dialAniCurve);
    }
    engine::Ref<LotteryWheel> self(this);
    engine::Tweens::DelayedCall(OverAniDelay + 0.5f, [self] {
        if (LotteryWheel* w = self.Get()) w->SwitchAway();
    });
}

void LotteryWheel::SwitchAway() {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    if (!ps || ps->PanelSwitch(gameObject().name, CloseTarget(), UIAnEnum::fade)) return;
    // A target without a screen must not strand the player on a finished wheel.
    ps->PanelSwitch(gameObject().name, FallbackTarget(), UIAnEnum::fade);
}

// Leaves at once, without the shrinking, and asks for the interstitial after the panel switch.
// leaving_ stays set until the next BuildVisit, so an offer or closing still under way finds the
// exit taken.
void LotteryWheel::ColseButtonEvent() {
    if (Spinning() || leaving_) return;
    leaving_ = true;
    SwitchAway();
    Button("JuiceLottery_Back");
    CloseInterstitial();
}

// Puts the wheel back for the next visit, even when it is hidden in the middle of a spin. The
// wheel's tweens are killed before its angle is reset, since a running one would turn it away from
// 0 again. RestoreLayout handles the segments themselves.
void LotteryWheel::OnDisable() {
    if (engine::GameObject* display = weaponPrize_.Get()) display->SetActive(false);
    if (engine::GameObject* wheel = DialImage1()) {
        engine::Tweens::Kill(wheel->transform);
        wheel->transform.SetLocalEulerAngles({0, 0, 0});
    }
    Tweener.Kill();
    table.fourWeightSum.clear();
    table.threeWeightSum.clear();
    isAwardWeapon = false;
    if (engine::GameObject* again = spinButtonThree_.Get()) again->SetActive(false);
    if (engine::GameObject* c = closeButton_.Get()) c->SetActive(false);
    currentCount = 0;
    // A hidden wheel must not answer ads watched on other screens.
    ListenAds(false);
    OnLeave();
}

}  // namespace tw
