/*
 * Runs the daily sign-in calendar: it shows the streak on a row of day blocks, pays the day's gift
 * and closes the panel. Awake finds the widgets and fills the blocks from the config; Refresh then
 * brings the saved flag, date and streak count in line with the clock and redraws, on opening,
 * every frame and after a payment. The collect buttons and the finished ad meet in Collect, which
 * allows one payment a day. Close hands over to the main menu, after a press elsewhere or by a
 * timer.
 */
#include "game/rewards/UISIngInMenu.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UITweens.h"
#include "game/app/AudioManager.h"
#include "game/app/CommonAnimations.h"
#include "game/app/Managers.h"
#include "game/app/frame/EventManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"
#include "game/rewards/PrizeSheet.h"
#include "game/rewards/UISignInItemAnimation.h"
#include "game/screens/UIGoldPanel.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UITool.h"
#include "game/services/AnotherAdManager.h"
#include "game/services/SocialAndStats.h"

namespace tw {
namespace {

// Index of the final block, counted from zero like the saved total before a collection.
constexpr int kLastDay = UISIngInMenu::kDays - 1;
// The coin balances that tell a player's very first collection (a new record holds none).
constexpr int kFirstPlainBalance = 200;
constexpr int kFirstAdBalance = 350;

// Splits at each slash, so "3/14/2025" gives "3", "14" and "2025". Text without a slash comes back
// as a single part, and so does an empty string.
std::vector<std::string> Parts(const std::string& date) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto slash = date.find('/', start);
        parts.push_back(date.substr(start, slash - start));
        if (slash == std::string::npos) return parts;
        start = slash + 1;
    }
}

engine::GameObject* Child(engine::GameObject* block, const char* name) {
    return block ? block->Find(name) : nullptr;
}

void SetShown(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void SetSprite(engine::GameObject* go, const std::string& sprite) {
    if (auto* image = go ? go->GetComponent<engine::UIImage>() : nullptr) image->sprite = sprite;
}

void SetText(engine::GameObject* go, const std::string& value) {
    if (auto* text = go ? go->GetComponent<engine::Text>() : nullptr) text->text = value;
}

void Play(AUDIO_SFX sfx) {
    if (AudioManager* a = Managers::Audio()) a->PlaySFX(sfx);
}

UIGoldPanel* GoldPanel() {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    engine::GameObject* gold = ps ? ps->goldObj.Get() : nullptr;
    return gold ? gold->GetComponent<UIGoldPanel>() : nullptr;
}

void ShowGoldPanel(bool on) {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    engine::GameObject* gold = ps ? ps->goldObj.Get() : nullptr;
    if (!gold) return;
    gold->SetActive(on);
    // Above the calendar's backdrop, which comes later among the panels.
    if (on) gold->SetAsLastSibling();
}

bool IsVip() {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    return ps && ps->isVip;
}

}  // namespace

// Month and day carry no leading zeros. The saved date is compared as text with the result, so
// changing this format would make dates already stored stop matching.
std::string UISIngInMenu::ShortDate(const engine::CivilTime& t) {
    return std::to_string(t.month) + "/" + std::to_string(t.day) + "/" + std::to_string(t.year);
}

std::string UISIngInMenu::Today() {
    return ShortDate(engine::Platform::GetClock().NowLocal());
}

// Going through a day number lets the subtraction cross month and year ends: 1/1/2025 becomes
// 12/31/2024.
std::string UISIngInMenu::Yesterday() {
    engine::CivilTime t = engine::Platform::GetClock().NowLocal();
    return ShortDate(
        engine::Clock::CivilFromDays(engine::Clock::DaysFromCivil(t.year, t.month, t.day) - 1));
}

// True only if the saved date is yesterday. A record with no date is first given yesterday's, so a
// new player starts with an unbroken streak; this means the check can write to the save. Once
// today's gift is taken it returns false, so callers must look at the signed-in flag as well.
bool UISIngInMenu::IsConsecutiveDay() {
    SaveManager* save = Managers::Save();
    if (!save) return false;
    if (save->GetLastSinginDate().empty()) save->SetLastSinginDate(Yesterday());
    const std::vector<std::string> stored = Parts(save->GetLastSinginDate());
    const std::vector<std::string> yesterday = Parts(Yesterday());
    return stored.size() == 3 && stored == yesterday;
}

// A flag left over from an earlier day still counts as waiting, because the date must also be
// today's for the gift to be taken.
bool UISIngInMenu::GiftWaiting() {
    SaveManager* save = Managers::Save();
    return save && !(save->IsSignin() && save->GetLastSinginDate() == Today());
}

engine::GameObject* UISIngInMenu::Block(int i) const {
    engine::GameObject* days = dailyReward.Get();
    return days && i >= 0 && i < days->ChildCount() ? days->GetChild(i) : nullptr;
}

std::vector<int> UISIngInMenu::LockedSignInWeapons() const {
    const engine::GameObject* sheet = SingWeaponPanel.Get();
    return sheet ? PrizeSheet::LockedOf(*sheet) : std::vector<int>{};
}

void UISIngInMenu::Awake() {
    engine::GameObject& root = gameObject();
    if (!dailyReward.Get()) dailyReward = root.Find("DailyReward");
    if (!doubleRaward.Get()) doubleRaward = root.Find("DoubleRewardButton");
    if (!OKButton.Get())
        if (engine::GameObject* ok = root.Find("OKButton"))
            OKButton = ok->GetComponent<engine::Button>();
    if (engine::GameObject* hint = root.Find("Day7Hint/Image")) {
        DayHintObj = hint->GetComponent<engine::RectTransform>();
        Day7HintImage = hint->GetComponent<engine::UIImage>();
        if (engine::GameObject* t = hint->Find("Text"))
            Day7HintText = t->GetComponent<engine::Text>();
        hint->SetActive(false);
    }
    if (engine::GameObject* days = dailyReward.Get();
        days && !days->GetComponent<UISignInItemAnimation>())
        days->AddComponent<UISignInItemAnimation>();
    if (dailyReward.Get() == nullptr || dailyReward->ChildCount() < kDays)
        engine::Log::Write("UISIngInMenu: DailyReward needs ", kDays, " day blocks");
    SetUpBlocks();
}

// What is written here is read back by Collect: it takes the amount from AwardValueText and tells
// coins from diamonds by the sprite name. New sprite names or a formatted amount would change what
// is paid.
void UISIngInMenu::SetUpBlocks() {
    islockList = LockedSignInWeapons();
    ConfigManager* cm = Managers::Config();
    if (!cm) return;
    for (const auto& [date, row] : cm->signConfigs) {
        // Config days count from 1 and blocks from 0, so day 1 fills block 0. A day without a
        // block gives null, which the helpers below ignore.
        engine::GameObject* block = Block(date - 1);
        engine::GameObject* kind = Child(block, "AwardKindImage");
        if (row.type == 1 || row.type == 2) {
            SetSprite(kind, row.type == 1 ? "coin" : "diamond");
            SetText(Child(block, "AwardValueText"), std::to_string(row.quantity));
            continue;
        }
        // Other row types stand for a weapon and show the first locked one, the same entry Collect
        // unlocks. The default sprite stays if nothing is locked or the weapon has no config.
        std::string sprite = "dao_62_s";
        if (!islockList.empty())
            if (auto it = cm->weaponConfigs.find(islockList.front()); it != cm->weaponConfigs.end())
                sprite = it->second.image + "_s";
        SetSprite(kind, sprite);
    }
}

void UISIngInMenu::OnEnable() {
    closing_ = false;
    if (engine::Button* ok = OKButton.Get(); ok && IsVip()) ok->gameObject().SetActive(false);
    if (engine::GameObject* vip = gameObject().Find("VIPButton")) vip->SetActive(IsVip());
    ShowGoldPanel(true);
    // Refresh has to come before the total is read: it zeroes a broken streak, and otherwise
    // blocks of the lost streak would be marked as collected.
    Refresh();
    SaveManager* save = Managers::Save();
    const int done = save ? save->GetTotalSignin() : 0;
    for (int i = 0; i < done; ++i) MarkCollected(i);
    // The flag keeps the handler from being registered twice, which would answer one finished ad
    // with two calls.
    if (!listening_) {
        EventManager::StartListening(EVENT_TYPE::OnRewardAdFinish, this,
                                     &UISIngInMenu::OnRewardAdFinish);
        listening_ = true;
    }
    if (engine::GameObject* twice = doubleRaward.Get())
        for (int i = 0; i < 2 && i < twice->ChildCount(); ++i)
            CommonAnimations::BubbleAnimation(twice->GetChild(i)->transform);
    EventManager::TriggerEvent(EVENT_TYPE::OpenSignIn);
    if (SocialAndStats* stats = Managers::Stats()) stats->OnCustomEvent("RequestReward");
}

void UISIngInMenu::OnDisable() {
    if (listening_) {
        EventManager::StopListening(EVENT_TYPE::OnRewardAdFinish, this,
                                    &UISIngInMenu::OnRewardAdFinish);
        listening_ = false;
    }
    ShowGoldPanel(false);
}

void UISIngInMenu::Update() {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    const bool automatic = ps && ps->isFirstOpenSinginMenu;
    // A press beside the buttons closes a showing the player asked for. (A press on a button
    // must not: its click comes with the release, when the panel would already be gone.)
    const engine::PointerState& pointer = engine::UIModule::Get().LastPointer();
    engine::EventSystem* es = engine::EventSystem::Current();
    if (!automatic && pointer.pressed && es && !es->CurrentSelected()) {
        Close();
        return;
    }
    // Refreshing every frame lets an open panel follow a change of date and show the ad button as
    // soon as an ad becomes available.
    Refresh();
}

// The order of the two resets matters. First a flag from an earlier day is cleared, then the
// streak is judged for a player who has not collected. With a total of 3 saved yesterday, the flag
// drops, the total stays 3 and block 3 becomes today's; after a missed day the total falls to 0. A
// player who has already collected today keeps the total, since the flag blocks the second reset.
void UISIngInMenu::Refresh() {
    SaveManager* save = Managers::Save();
    if (!save) return;
    if (save->IsSignin() && save->GetLastSinginDate() != Today()) save->SetIsSigin(0);
    if (!IsConsecutiveDay() && !save->IsSignin()) save->SetTotalSignin(0);
    const int count = save->GetTotalSignin();
    engine::Button* ok = OKButton.Get();
    if (!save->IsSignin()) {
        MarkToday(count);
        if (ok) ok->SetInteractable(true);
        AnotherAdManager* ads = Managers::Ads();
        SetShown(doubleRaward.Get(), ads && ads->IsRewardedAdAvailable());
        return;
    }
    if (ok) ok->SetInteractable(false);
    SetShown(doubleRaward.Get(), false);
    // The total already includes today's gift, so today's block is one lower: a total of 3 marks
    // block 2. Zero after a collection is taken to mean the final day.
    MarkToday(count == 0 ? kLastDay : count - 1);
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    if (ps && ps->isFirstOpenSinginMenu && autoClose) {
        // Cleared before the call is scheduled, because Refresh runs every frame and would
        // otherwise queue a new close each time.
        autoClose = false;
        engine::Ref<UISIngInMenu> self(this);
        engine::Tweens::DelayedCall(kAutoCloseDelay, [self] {
            if (UISIngInMenu* s = self.Get(); s && s->gameObject().ActiveInHierarchy()) s->Close();
        });
    }
}

// Blocks before the marked one get the past-day background, while later ones keep the sprite they
// have. Only the marked block swaps its day label for the today label.
void UISIngInMenu::MarkToday(int block) {
    for (int i = 0; i < kDays; ++i) {
        engine::GameObject* b = Block(i);
        if (!b) continue;
        if (i == block) {
            SetShown(Child(b, "DayText"), false);
            SetShown(Child(b, "TodayText"), true);
            SetSprite(b, "giftblock_1");
        } else {
            SetShown(Child(b, "DayText"), true);
            SetShown(Child(b, "TodayText"), false);
            if (i < block) SetSprite(b, "giftblock_0");
        }
    }
}

void UISIngInMenu::MarkCollected(int block) {
    engine::GameObject* b = Block(block);
    SetShown(Child(b, "isGetImage"), true);
    SetShown(Child(b, "AwardValueText"), false);
}

void UISIngInMenu::GetButtonEvent() {
    if (IsVip()) {
        Collect(kTriple, false, false);
        return;
    }
    Collect(1, false, false);
}

// Nothing is paid here. The gift follows in OnRewardAdFinish once the ad reports its end, and
// despite the name it is multiplied by kTriple.
void UISIngInMenu::DoubleAwardButtonEvent() {
    SaveManager* save = Managers::Save();
    AnotherAdManager* ads = Managers::Ads();
    if (!save || save->IsSignin() || !ads || !ads->CheckAdAvailable()) return;
    ads->ShowRewardedAd("rev2");
    if (SocialAndStats* stats = Managers::Stats()) stats->OnButtonClick("Sign_Double");
}

void UISIngInMenu::TripleVIPAward() {
    Collect(kTriple, false, true);
}

void UISIngInMenu::OnRewardAdFinish() {
    engine::Ref<UISIngInMenu> self(this);
    // The panel may be closed or destroyed during the short delay, so both are checked again
    // before paying.
    engine::Tweens::DelayedCall(0.1f, [self] {
        if (UISIngInMenu* s = self.Get(); s && s->gameObject().ActiveInHierarchy())
            s->Collect(kTriple, true, false);
    });
}

// Pays today's gift times factor and records it. byAd and vipButton say which route asked; with
// neither set the collection is plain, which decides the click sound, the final day's extra coins
// and the first sign-in check. The panel's own state is brought up to date last, by Refresh.
void UISIngInMenu::Collect(int factor, bool byAd, bool vipButton) {
    SaveManager* save = Managers::Save();
    // Once a day, whichever button asks.
    if (!save || save->IsSignin()) return;
    const bool plain = !byAd && !vipButton;
    // The streak is checked again before payment, and it must happen before today's date is stored
    // below, as that date would make the check fail.
    if (!IsConsecutiveDay()) save->SetTotalSignin(0);
    const int n = save->GetTotalSignin();
    engine::GameObject* block = Block(n);
    if (n < kLastDay) {
        engine::GameObject* kind = Child(block, "AwardKindImage");
        engine::GameObject* value = Child(block, "AwardValueText");
        int amount = 0;
        // The amount stays 0 if the label is missing or does not start with a number.
        if (auto* t = value ? value->GetComponent<engine::Text>() : nullptr)
            std::from_chars(t->text.data(), t->text.data() + t->text.size(), amount);
        auto* image = kind ? kind->GetComponent<engine::UIImage>() : nullptr;
        // "coin" contains the letter c and "diamond" does not, so this one letter picks the
        // currency.
        const bool coins = image && image->sprite.find('c') != std::string::npos;
        const engine::Vector3 from = kind ? kind->transform.Position() : engine::Vector3{};
        UIGoldPanel* gold = GoldPanel();
        if (coins) {
            save->ChangeCoin(factor * amount, "unknown");
            // The flourish gets a tenth of the sum, multiplied before the whole-number division:
            // factor 1 with 50 coins passes 5. Without a gold panel only this effect is lost; the
            // balance still changes.
            if (gold) gold->CoinProdution1(factor * amount / 10, from);
        } else {
            if (gold) gold->DiamondProdution1(factor * amount / 10, from);
            save->ChangeDiamond(factor * amount);
        }
        SetShown(value, false);
    } else {
        // The list is read afresh instead of using islockList, which was filled in Awake and may
        // be out of date by now. With nothing left to unlock, diamonds and a hint replace the
        // weapon.
        const std::vector<int> locked = LockedSignInWeapons();
        if (!locked.empty()) {
            save->SetWeaponUnlock(locked.front());
        } else {
            ShowDay7Hint();
            save->ChangeDiamond(kNoWeaponDiamonds);
        }
        // A weapon cannot be multiplied, so the ad and VIP button routes add a fixed sum of coins
        // on the final day.
        if (!plain) {
            save->ChangeCoin(kDay7TripleCoins, "unknown");
            if (byAd) Play(AUDIO_SFX::COIN);
        }
    }
    MarkCollected(n);
    if (plain) MarkToday(n);
    // Total, date and flag belong together and must all be set before Refresh. With the flag set
    // but an old date, Refresh would clear the flag and offer the gift again.
    save->AddTotalSignin();
    save->SetLastSinginDate(Today());
    save->SetIsSigin(1);
    if (plain) Play(AUDIO_SFX::CLICK);
    const int coins = save->playerData.coin.GetValue();
    // A total of 1 also occurs after a broken streak, so the coin balance has to match as well.
    // The balance is read after payment, and the ad route expects a different one.
    if (!vipButton && save->GetTotalSignin() == 1 &&
        coins == (byAd ? kFirstAdBalance : kFirstPlainBalance))
        EventManager::TriggerEvent(EVENT_TYPE::OnFirstSignIn);
    Refresh();
}

// Slides the hint to the centre of its anchor while it fades in, holds it for a second, then
// reverses both. The sequences share the steps 0.3, 1 and 0.2 seconds, so changing one timing
// means changing the other. The object stays active afterwards, with its graphics faded to zero.
void UISIngInMenu::ShowDay7Hint() {
    engine::RectTransform* rect = DayHintObj.Get();
    if (!rect) return;
    rect->gameObject().SetActive(true);
    rect->SetAnchoredPosition(Day7HintOriginPos);
    engine::UIImage* image = Day7HintImage.Get();
    engine::Text* text = Day7HintText.Get();
    for (engine::Graphic* g :
         {static_cast<engine::Graphic*>(image), static_cast<engine::Graphic*>(text)})
        if (g) {
            g->SetAlpha(0);
            engine::Tweens::NewSequence()
                .Append(engine::UITweens::Fade(*g, 1, 0.3f))
                .AppendInterval(1)
                .Append(engine::UITweens::Fade(*g, 0, 0.2f));
        }
    engine::Tweens::NewSequence()
        .Append(engine::UITweens::AnchorPos(*rect, {0, 0}, 0.3f))
        .AppendInterval(1)
        .Append(engine::UITweens::AnchorPos(*rect, Day7HintOriginPos, 0.2f));
}

void UISIngInMenu::Close() {
    // A press and the delayed close can both arrive during one showing; only the first switches
    // panels. OnEnable lifts the block for the next showing.
    if (closing_) return;
    closing_ = true;
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    if (!ps) return;
    // Later showings then count as opened by the player, so a press beside the buttons closes them
    // and the timed close no longer applies.
    ps->isFirstOpenSinginMenu = false;
    ps->PanelSwitch(UITool::SingInMenuPanel, UITool::MainMenuPanel, UIAnEnum::nll);
}

}  // namespace tw
