#pragma once

#include <vector>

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
// toward the new balance whenever it changes. The icons that fly in are kept for the next
// flight (made when the panel starts) and the rolling is stepped by Update, so that rewards in
// play allocate nothing.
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

    // Icons made up front and kept between flights, of each kind.
    static constexpr int kCoinIcons = 20;
    static constexpr int kDiamondIcons = 12;
    static constexpr int kMaxIdleIcons = 64;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Idle flight icons of one kind (for tests).
    int IdleIcons(bool coins) const;

  private:
    using Icons = std::vector<engine::Ref<engine::GameObject>>;
    engine::GameObject* TakeIcon(bool coins);
    void ReturnIcon(engine::GameObject& icon, bool coins);
    void Fly(const engine::Ref<engine::GameObject>& icon, int n, const engine::Vector3& originPos,
             bool coins, bool quick);
    // A counter rolling toward the balance: after a second's wait, one unit a step, the steps
    // spread over about a second (never more than one a frame).
    struct Roll {
        bool on = false, counting = false;
        double next = 0;  // game time of the next step
        int shown = 0, distance = 0, remembered = 0;
    };
    void StartRoll(Roll& roll);
    void StepRoll(Roll& roll, engine::InputField* field, bool coins);
    Roll coinRoll_, diamondRoll_;
    Icons idleCoins_, idleDiamonds_;
};

}  // namespace tw
