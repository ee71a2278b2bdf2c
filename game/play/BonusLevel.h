#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/app/frame/EventArg.h"
#include "game/data/FakeInt.h"

namespace engine {
class SkeletonAnimation;
class Text;
class Slider;
class RectTransform;
class UIImage;
class Rigidbody2D;
}  // namespace engine

namespace tw {

class Fruit;

// The timed bonus level: fruits thrown across the screen for a few seconds, every cut counted
// and paid, nothing lost.
class BonusLevel : public engine::Component {
  public:
    std::string levelSpriteBonus;  // sprite names under "Sprite/"
    std::string levelSpriteTip;
    engine::Ref<engine::SkeletonAnimation> enterAnimation;
    engine::Ref<engine::GameObject> fruitRoot;
    std::string juicerSprite;
    engine::Ref<engine::Text> gameScore;
    std::string juicerOriginalSprite;
    engine::Ref<engine::GameObject> coinBg;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::GameObject> tapAnimation;
    std::vector<engine::Ref<engine::GameObject>> fruits;
    bool loop = false;
    engine::Ref<engine::Slider> progressImg;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::RectTransform> lineTip;
    float timer = 0;
    float bonusTime = 9;
    engine::Ref<engine::GameObject> lineEffect;
    engine::Ref<engine::UIImage> levelImage;
    engine::RoutineId loopCoroutine = 0;
    FakeInt cutCount;
    engine::Tween gameOverTween;
    float lastClick = 0;
    int showCount = 0;

    // The current level number is a bonus level not yet played.
    virtual bool IsBonus();
    // A cut fruit's juice arrived: the counter follows the halves into the cup.
    void RefreshCountLabel();
    void StartLoop();
    void StopLoop() { loop = false; }
    // 0 for 75 cuts or more, 1 for 50 to 74, 2 below.
    int GetBonusLevel() const;
    static int GradeOf(int cuts);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  protected:
    virtual void OnStartGame(const EventArg& parameter);

  private:
    void OnGameQuit(const EventArg& parameter);
    void OnGamePause(const EventArg& parameter);
    void OnGameResume(const EventArg& parameter);
    void OnFruitCut(const EventArg& parameter);
    void PauseOrResumeFruits(bool pause);
    void CreateLevelImageAndTip();
    engine::Routine GameOver(float time);
    int GetCoin() const { return cutCount.GetValue(); }
    void Loop();
    void CreateFruitNew();
    void FireFruit(engine::Rigidbody2D& body, bool left, int kind);
    void OnStartGameEvent(const EventArg& parameter) { OnStartGame(parameter); }

    // Pool names of the thrown fruits by type, made once rather than on every throw.
    std::vector<std::string> thrownNames;
    engine::Tween loopTween;
    engine::Tween titleTween;
    // The throwing was running when the game was paused, so a resume picks it up again.
    bool pausedThrowing = false;
};

}  // namespace tw
