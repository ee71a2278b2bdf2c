#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/tween/AnimationCurve.h"
#include "game/play/FRUIT_TYPE.h"

namespace engine {
class SpriteRenderer;
}

namespace tw {

class BonusLevel;
class Piece;

// The juice cup at the bottom of the board: stacks a coloured layer per cut fruit, and turns
// a finished piece into a juice that flies out and pays coins or diamonds.
class Juicer : public engine::Component {
  public:
    engine::AnimationCurve juiceMoveCurve;
    engine::AnimationCurve juiceRotateCurve;
    std::vector<engine::Color> juiceColors;  // index = FRUIT_TYPE
    engine::Ref<engine::GameObject> juice_root;
    std::vector<engine::Color> bonusColors;  // index = bonus grade
    int currentJuice = 0;
    std::vector<int> ingame_list;
    std::vector<int> finish_list;
    std::vector<int> bonus_list;
    engine::Vector3 height_fix{0, 1.02f, 0};
    std::vector<engine::Ref<engine::GameObject>> juices;
    engine::Vector3 juice_start{0.146f, -0.909f, 0};
    float juice_height = 0.1f;
    engine::Vector3 juicer_pos;
    engine::Ref<engine::SpriteRenderer> juice_bonus;

    // The halves of a cut fruit of this type arrived in the cup.
    void OnFruitIn(FRUIT_TYPE type);
    void ClearJuices();
    // A piece was finished: in-game juices pay 2 coins, the others 3 diamonds.
    void CreateJuice(bool ingame);
    int GetRandomJuice(bool ingame);
    int GetJuiceID() const { return currentJuice; }
    // A piece is about to be shown: its fruit count sets the layer height.
    void InitPiece();

    void Awake() override;
    void Start() override;
#ifdef TW_DEV_TOOLS
    void Update() override;
#endif

  private:
    void AddBonusLevelJuice(FRUIT_TYPE type);
    void AddJuice(FRUIT_TYPE type);
    void PlayJuiceEffect(FRUIT_TYPE type);
    engine::Vector3 GetJuicePosition(int index) const;
    void PlayFruitInAnimation();
    void JuicerIdleAnimation();
    void GiveAward(bool ingame, engine::GameObject* juice);
    void InitJuiceList();

    // The bonus level of the scene, through the controller when there is one.
    BonusLevel* FindBonusLevel() const;
    bool InBonus() const;
};

}  // namespace tw
