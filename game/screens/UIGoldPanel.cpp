/*
 * Shows the coin and diamond balances and flies icons towards them. A change event does not carry
 * the number to the field; it starts a roll that Update advances one unit at a time towards the
 * saved balance. Flying icons are drawn from one idle list per currency and come back through
 * ReturnIcon when their path ends. The flight and the roll are independent, and neither changes
 * the balance.
 */
#include "game/screens/UIGoldPanel.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <span>

#include "engine/assets/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/InputField.h"
#include "game/app/AudioManager.h"
#include "game/app/Global.h"
#include "game/app/Managers.h"
#include "game/app/frame/EventManager.h"
#include "game/data/RandomSource.h"
#include "game/data/SaveManager.h"

namespace tw {
namespace {

int Balance(bool coins) {
    SaveManager* save = Managers::Save();
    if (!save) return 0;
    return coins ? save->GetCoin() : save->GetDiamond();
}

void Write(engine::InputField* field, int value) {
    if (field) field->SetText(std::to_string(value));
}

}  // namespace

// Fills the idle lists ahead of time by passing new icons through ReturnIcon, which also
// deactivates them. A currency without a template gets none.
void UIGoldPanel::Start() {
    idleCoins_.reserve(kMaxIdleIcons);
    idleDiamonds_.reserve(kMaxIdleIcons);
    for (bool coins : {true, false}) {
        engine::GameObject* tmpl = (coins ? coinObj : diamondObj).Get();
        if (!tmpl) continue;
        for (int i = 0, n = coins ? kCoinIcons : kDiamondIcons; i < n; ++i) {
            engine::GameObject& go = engine::Resources::Instantiate(*tmpl, &gameObject());
            ReturnIcon(go, coins);
        }
    }
}

int UIGoldPanel::IdleIcons(bool coins) const {
    return static_cast<int>((coins ? idleCoins_ : idleDiamonds_).size());
}

// Entries whose object has since been destroyed are dropped on the way. When the list runs out a
// new icon is made, so null comes back only if the template is missing too. A reused icon is still
// inactive and keeps its last scale and position, which the caller must reset.
engine::GameObject* UIGoldPanel::TakeIcon(bool coins) {
    Icons& idle = coins ? idleCoins_ : idleDiamonds_;
    while (!idle.empty()) {
        engine::GameObject* go = idle.back().Get();
        idle.pop_back();
        if (go) return go;
    }
    engine::GameObject* tmpl = (coins ? coinObj : diamondObj).Get();
    return tmpl ? &engine::Resources::Instantiate(*tmpl, &gameObject()) : nullptr;
}

void UIGoldPanel::ReturnIcon(engine::GameObject& icon, bool coins) {
    Icons& idle = coins ? idleCoins_ : idleDiamonds_;
    // Icons beyond the cap, or moved under another parent, are destroyed, so the lists stay
    // bounded and hold only children of this panel.
    if (static_cast<int>(idle.size()) >= kMaxIdleIcons || icon.Parent() != &gameObject()) {
        engine::Runtime::Current().Destroy(&icon);
        return;
    }
    icon.SetActive(false);
    idle.emplace_back(&icon);
}

void UIGoldPanel::OnEnable() {
    EventManager::StartListening(EVENT_TYPE::OnCoinChanged, this, &UIGoldPanel::UICoinShow);
    EventManager::StartListening(EVENT_TYPE::OnDiamondChanged, this, &UIGoldPanel::UIDiamondShow);
    Write(coinInputField.Get(), Balance(true));
    Write(diamondInputField.Get(), Balance(false));
}

void UIGoldPanel::OnDisable() {
    EventManager::StopListening(EVENT_TYPE::OnCoinChanged, this, &UIGoldPanel::UICoinShow);
    EventManager::StopListening(EVENT_TYPE::OnDiamondChanged, this, &UIGoldPanel::UIDiamondShow);
    // A roll cut short loses nothing, since the next OnEnable writes the current balances at once.
    coinRoll_ = diamondRoll_ = Roll{};
}

// The count begins one second after the latest change; another change during a roll starts that
// wait over, and counting then resumes from the number in the field.
void UIGoldPanel::StartRoll(Roll& roll) {
    roll = Roll{};
    roll.on = true;
    roll.next = engine::Runtime::Current().GameTime() + 1;
}

// Counts the field towards the balance, at most one unit per call. From 100 to 103 the distance is
// 3, so steps are a third of a second apart: 101, 102, 103, then a last call writes the exact
// balance and stops. Larger distances shorten the pause between steps accordingly.
void UIGoldPanel::StepRoll(Roll& roll, engine::InputField* field, bool coins) {
    if (!roll.on || engine::Runtime::Current().GameTime() < roll.next) return;
    if (!field) {
        roll.on = false;
        return;
    }
    if (!roll.counting) {
        roll.counting = true;
        roll.shown = std::atoi(field->GetText().c_str());
        roll.distance = std::abs(roll.shown - Balance(coins));
        roll.remembered = roll.distance;
    }
    if (roll.remembered <= 1) {
        Write(field, Balance(coins));
        roll.on = false;
        return;
    }
    const int balance = Balance(coins);
    // Holds the gap as it was before this step, so the finishing branch above runs one call after
    // the number has arrived.
    roll.remembered = std::abs(roll.shown - balance);
    roll.shown += balance > roll.shown ? 1 : (balance < roll.shown ? -1 : 0);
    Write(field, roll.shown);
    roll.next = engine::Runtime::Current().GameTime() +
                1.f / static_cast<float>(std::max(1, roll.distance));
}

void UIGoldPanel::Update() {
    StepRoll(coinRoll_, coinInputField.Get(), true);
    StepRoll(diamondRoll_, diamondInputField.Get(), false);
}

void UIGoldPanel::UICoinShow(const EventArg& t) {
    (void)t;
    // While hidden there is nothing to roll, as OnEnable will write the balance. The event's value
    // is not used; StepRoll reads the balance itself.
    if (!gameObject().ActiveInHierarchy()) return;
    StartRoll(coinRoll_);
}

void UIGoldPanel::UIDiamondShow(const EventArg& t) {
    (void)t;
    if (!gameObject().ActiveInHierarchy()) return;
    StartRoll(diamondRoll_);
}

// Sends n icons from around originPos to the panel's first child. The icon argument only confirms
// that a template exists; the objects come from TakeIcon. Quick flights have fewer path points,
// shorter times and a fixed 0.05 s stagger.
void UIGoldPanel::Fly(const engine::Ref<engine::GameObject>& icon, int n,
                      const engine::Vector3& originPos, bool coins, bool quick) {
    using engine::Tweens;
    using engine::Vector3;
    engine::GameObject* target = gameObject().GetChild(0);
    if (!icon.Get() || !target || n <= 0) return;
    engine::Random& rnd = RandomSource::Get();
    Vector3 t = target->transform.Position();
    t.z = 0;
    const float step = coins ? 1.f / static_cast<float>(n) : 0.05f;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* taken = TakeIcon(coins);
        if (!taken) return;
        engine::GameObject& go = *taken;
        // Moving icons to the end also keeps them from becoming child 0, which is the flight's
        // target.
        go.SetAsLastSibling();  // over everything, as a new icon would be
        go.SetActive(true);
        go.transform.SetLocalScale({0, 0, 0});
        const Vector3 s{originPos.x + rnd.Range(-1.f, 1.f), originPos.y + rnd.Range(-1.f, 1.f), 0};
        go.transform.SetPosition(s);
        std::array<Vector3, 6> path;
        std::size_t points = 0;
        path[points++] = s;
        // With the start and end points this makes 4 or 6 points, 6 being the size of the array,
        // so a larger inner count needs a larger array. Inner points lie at even fractions of the
        // line, 0.2 to 0.8 for four of them, each shifted by up to 1 on both axes.
        const int inner = quick ? 2 : 4;
        for (int k = 1; k <= inner; ++k) {
            const float f = static_cast<float>(k) / static_cast<float>(inner + 1);
            path[points++] =
                s + (t - s) * f + Vector3{rnd.Range(-1.f, 1.f), rnd.Range(-1.f, 1.f), 0};
        }
        path[points++] = t;
        const float grow =
            quick ? rnd.Range(0.f, 0.08f) : (coins ? rnd.Range(0.f, 0.2f) : rnd.Range(0.1f, 0.2f));
        // For ten coins step is 0.1, so the last icon (i = 9) starts at a random moment within the
        // first 0.9 s.
        const float delay =
            quick ? static_cast<float>(i) * 0.05f : static_cast<float>(i) * rnd.Range(0.f, step);
        const float travel = quick ? rnd.Range(0.1f, 0.4f) : rnd.Range(0.3f, 0.9f);
        engine::Ref<engine::GameObject> self(&go);
        engine::Ref<UIGoldPanel> panel(this);
        Tweens::NewSequence()
            .Append(Tweens::Scale(go, 1, grow).SetEase(engine::Ease::OutBack))
            .Append(Tweens::Path(go, std::span<const Vector3>(path.data(), points), travel)
                        .SetEase(engine::Ease::Linear))
            .AppendCallback([panel, self, coins] {
                // Panel and icon are looked up again on arrival, since either may be gone by then;
                // an icon that has lost its panel has no list to return to and is destroyed.
                engine::GameObject* g = self.Get();
                if (!g) return;
                if (UIGoldPanel* p = panel.Get())
                    p->ReturnIcon(*g, coins);
                else
                    engine::Runtime::Current().Destroy(g);
            })
            .SetDelay(delay)
            .SetTarget(&go);
    }
}

// However large the sum, at most ten icons fly, so count may be the real number of coins.
void UIGoldPanel::CoinProdution(int count, const engine::Vector3& originPos) {
    Fly(coinObj, std::min(10, count), originPos, true, false);
    if (AudioManager* a = Managers::Audio()) a->PlaySFX(AUDIO_SFX::COIN);
}

void UIGoldPanel::DiamondProdution(int count, const engine::Vector3& originPos) {
    Fly(diamondObj, std::min(10, count), originPos, false, false);
    if (AudioManager* a = Managers::Audio()) a->PlaySFX(AUDIO_SFX::DIAMOND);
}

// The quick variants apply no cap and play no sound, so the caller's count is the number of icons
// launched.
void UIGoldPanel::CoinProdution1(int count, const engine::Vector3& originPos) {
    Fly(coinObj, count, originPos, true, true);
}

void UIGoldPanel::DiamondProdution1(int count, const engine::Vector3& originPos) {
    Fly(diamondObj, count, originPos, false, true);
}

}  // namespace tw
