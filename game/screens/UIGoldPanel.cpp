#include "game/screens/UIGoldPanel.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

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

// One unit per step toward the balance, about a second in all; see the two callers.
engine::Routine Roll(engine::Ref<engine::InputField> label, bool coins) {
    co_await engine::WaitSeconds{1};
    engine::InputField* field = label.Get();
    if (!field) co_return;
    int shown = std::atoi(field->GetText().c_str());
    const int d = std::abs(shown - Balance(coins));
    int remembered = d;
    for (;;) {
        field = label.Get();
        if (!field) co_return;
        if (remembered <= 1) {
            Write(field, Balance(coins));
            co_return;
        }
        const int balance = Balance(coins);
        remembered = std::abs(shown - balance);
        shown += balance > shown ? 1 : (balance < shown ? -1 : 0);
        Write(field, shown);
        co_await engine::WaitSeconds{1.f / static_cast<float>(d)};
    }
}

}  // namespace

void UIGoldPanel::OnEnable() {
    EventManager::StartListening(EVENT_TYPE::OnCoinChanged, this, &UIGoldPanel::UICoinShow);
    EventManager::StartListening(EVENT_TYPE::OnDiamondChanged, this, &UIGoldPanel::UIDiamondShow);
    Write(coinInputField.Get(), Balance(true));
    Write(diamondInputField.Get(), Balance(false));
}

void UIGoldPanel::OnDisable() {
    EventManager::StopListening(EVENT_TYPE::OnCoinChanged, this, &UIGoldPanel::UICoinShow);
    EventManager::StopListening(EVENT_TYPE::OnDiamondChanged, this, &UIGoldPanel::UIDiamondShow);
    coinRoll_ = diamondRoll_ = 0;
}

void UIGoldPanel::UICoinShow(const EventArg& t) {
    (void)t;
    if (!gameObject().ActiveInHierarchy()) return;
    if (coinRoll_) StopRoutine(coinRoll_);
    coinRoll_ = StartRoutine(CoinRolling());
}

void UIGoldPanel::UIDiamondShow(const EventArg& t) {
    (void)t;
    if (!gameObject().ActiveInHierarchy()) return;
    if (diamondRoll_) StopRoutine(diamondRoll_);
    diamondRoll_ = StartRoutine(DiamondRolling());
}

engine::Routine UIGoldPanel::CoinRolling() {
    return Roll(coinInputField, true);
}

engine::Routine UIGoldPanel::DiamondRolling() {
    return Roll(diamondInputField, false);
}

void UIGoldPanel::Fly(const engine::Ref<engine::GameObject>& icon, int n,
                      const engine::Vector3& originPos, bool coins, bool quick) {
    using engine::Tweens;
    using engine::Vector3;
    engine::GameObject* tmpl = icon.Get();
    engine::GameObject* target = gameObject().GetChild(0);
    if (!tmpl || !target || n <= 0) return;
    engine::Random& rnd = RandomSource::Get();
    Vector3 t = target->transform.Position();
    t.z = 0;
    const float step = coins ? 1.f / static_cast<float>(n) : 0.05f;
    for (int i = 0; i < n; ++i) {
        engine::GameObject& go = engine::Resources::Instantiate(*tmpl, &gameObject());
        go.SetActive(true);
        go.transform.SetLocalScale({0, 0, 0});
        const Vector3 s{originPos.x + rnd.Range(-1.f, 1.f), originPos.y + rnd.Range(-1.f, 1.f), 0};
        go.transform.SetPosition(s);
        std::vector<Vector3> path{s};
        const int inner = quick ? 2 : 4;
        for (int k = 1; k <= inner; ++k) {
            const float f = static_cast<float>(k) / static_cast<float>(inner + 1);
            path.push_back(s + (t - s) * f +
                           Vector3{rnd.Range(-1.f, 1.f), rnd.Range(-1.f, 1.f), 0});
        }
        path.push_back(t);
        const float grow =
            quick ? rnd.Range(0.f, 0.08f) : (coins ? rnd.Range(0.f, 0.2f) : rnd.Range(0.1f, 0.2f));
        const float delay =
            quick ? static_cast<float>(i) * 0.05f : static_cast<float>(i) * rnd.Range(0.f, step);
        const float travel = quick ? rnd.Range(0.1f, 0.4f) : rnd.Range(0.3f, 0.9f);
        engine::Ref<engine::GameObject> self(&go);
        Tweens::NewSequence()
            .Append(Tweens::Scale(go, 1, grow).SetEase(engine::Ease::OutBack))
            .Append(Tweens::Path(go, path, travel).SetEase(engine::Ease::Linear))
            .AppendCallback([self] {
                if (engine::GameObject* g = self.Get()) engine::Runtime::Current().Destroy(g);
            })
            .SetDelay(delay)
            .SetTarget(&go);
    }
}

void UIGoldPanel::CoinProdution(int count, const engine::Vector3& originPos) {
    Fly(coinObj, std::min(10, count), originPos, true, false);
    if (AudioManager* a = Managers::Audio()) a->PlaySFX(AUDIO_SFX::COIN);
}

void UIGoldPanel::DiamondProdution(int count, const engine::Vector3& originPos) {
    Fly(diamondObj, std::min(10, count), originPos, false, false);
    if (AudioManager* a = Managers::Audio()) a->PlaySFX(AUDIO_SFX::DIAMOND);
}

void UIGoldPanel::CoinProdution1(int count, const engine::Vector3& originPos) {
    Fly(coinObj, count, originPos, true, true);
}

void UIGoldPanel::DiamondProdution1(int count, const engine::Vector3& originPos) {
    Fly(diamondObj, count, originPos, false, true);
}

}  // namespace tw
