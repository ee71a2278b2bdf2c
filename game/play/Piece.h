#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/play/PieceProperty.h"

namespace tw {

class Fruit;
class SecondFruit;

// One wave: turns its fruits around its centre by looped speed profiles and knows when every
// fruit of it is cut.
class Piece : public engine::Component {
  public:
    std::vector<PieceProperty> animations;
    bool pause = false;
    std::vector<engine::Ref<Fruit>> fruits;
    int animationIndex = 0;
    float currentSpeed = 0;
    float currentTime = 0;
    std::vector<engine::Ref<SecondFruit>> seconds;

    bool CheckFinished() const;
    void OnFruitCut(Fruit& cut);
    void OnFruitMoveToSecondPos(Fruit& fruit);
    float GetProgress() const;
    int GetFruitCount() const;
    std::vector<Fruit*> GetAllFruits() const;
    int GetFruitRemainCount() const;
    void CutAllFruits();
    // Gives the pooled split fruits back before the wave's object goes.
    void ReleasePooledFruits();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void InitFruits();
    void StartLoop();
    void NextLoop();
    void MoveAllFruits();
    SecondFruit* GetAvailableSecond();

    bool loopStarted = false;
};

}  // namespace tw
