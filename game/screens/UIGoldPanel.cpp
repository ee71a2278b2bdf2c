#include "game/screens/UIGoldPanel.h"

#include <cstdlib>
#include <functional>

#include "engine/ui/InputField.h"
#include "game/app/EventManager.h"
#include "game/app/Global.h"
#include "game/data/SaveManager.h"

namespace tw {
namespace {

int Balance(bool coins) {
    SaveManager* save = Global::Exists() ? Global::Singleton().saveManager.get() : nullptr;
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

}  // namespace tw
