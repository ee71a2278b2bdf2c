#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/app/EventArg.h"

namespace engine {
class InputField;
}

namespace tw {

// The coin and diamond counters at the top of the screen: written at once when shown, rolled
// toward the new balance whenever it changes.
class UIGoldPanel : public engine::Component {
  public:
    engine::Ref<engine::InputField> diamondInputField;
    engine::Ref<engine::InputField> coinInputField;
    engine::Ref<engine::GameObject> coinObj;
    engine::Ref<engine::GameObject> diamondObj;

    void UICoinShow(const EventArg& t);
    void UIDiamondShow(const EventArg& t);

    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine CoinRolling();
    engine::Routine DiamondRolling();
    engine::RoutineId coinRoll_ = 0;
    engine::RoutineId diamondRoll_ = 0;
};

}  // namespace tw
