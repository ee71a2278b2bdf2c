#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/app/frame/EventArg.h"
#include "game/challenge/ChallengeUIBase.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace tw {

// The challenge HUD: the score, one life icon per weapon of the hand, the next rank to beat
// and the cancel button.
class ChallengeUIGame : public ChallengeUIBase {
  public:
    static constexpr float kLifeGap = 70;

    engine::Ref<engine::GameObject> objLife;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::RectTransform> lifeBg;
    engine::Ref<engine::GameObject> scoreObj;
    engine::Ref<engine::Text> nextNo;
    engine::Ref<engine::Text> nextScore;
    std::vector<engine::Ref<engine::GameObject>> objLifes;

    // Local x of life icon i among m.
    static float LifeX(int i, int m);
    void LayoutLives(int count);
    void RefreshNext(int score);
    void OnClickCancel();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnGameLifeChange(const EventArg& parameter);
    void OnLevelScoreChange(const EventArg& parameter);
    int HandSize() const;
};

}  // namespace tw
