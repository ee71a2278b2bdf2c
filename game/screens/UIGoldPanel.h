#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/app/frame/EventArg.h"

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

    // Fly-ins from a world point to the panel's child 0: at most 10 icons, with a sound.
    void CoinProdution(int count, const engine::Vector3& originPos);
    void DiamondProdution(int count, const engine::Vector3& originPos);
    // Quicker fly-ins of exactly count icons, silent (small rewards only).
    void CoinProdution1(int count, const engine::Vector3& originPos);
    void DiamondProdution1(int count, const engine::Vector3& originPos);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Fly(const engine::Ref<engine::GameObject>& icon, int n, const engine::Vector3& originPos,
             bool coins, bool quick);
    engine::Routine CoinRolling();
    engine::Routine DiamondRolling();
    engine::RoutineId coinRoll_ = 0;
    engine::RoutineId diamondRoll_ = 0;
};

}  // namespace tw
