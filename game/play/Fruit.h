#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/play/FRUIT_TYPE.h"

namespace tw {

class Piece;

// A target on the board: sways by itself, is turned by its wave, and cuts itself when a knife
// or a bullet enters its trigger.
class Fruit : public engine::Component {
  public:
    FRUIT_TYPE type = FRUIT_TYPE::APPLE;
    std::vector<engine::Ref<engine::CircleCollider2D>> circleCollider;
    engine::Ref<engine::SpriteRenderer> spriteRender;
    float r = 0;
    float angle = 0;
    engine::Ref<Piece> piece;
    bool isSecond = false;
    engine::Tween rotateTween;
    engine::Vector2 lastVelocity;
    bool removeLock = false;
    bool isRemoved = false;
    int rotate_direction = 1;
    int rotate_loop = 0;
    int rotate_count = 3;
    engine::Ref<engine::GameObject> bossTarget;
    float bossMoveSpeed = 0;
    engine::Tween bossTimeOutTween;
    engine::Ref<engine::SpriteRenderer> dot;

    void CalculatR();
    void ResetFruit();
    void SecondCreateReset();
    void SetCircleColliderEnable(bool enable);
    bool IsRemove() const { return isRemoved; }
    void OnCut();
    bool IsBoss() const;
    std::string GetBossCreateFruitName() const;
    void MoveToPosition(engine::Transform& target);
    // Something entered one of the fruit's triggers; knives and bullets make the cut score.
    virtual void OnContact(engine::GameObject& other);
    // Gives a pooled split fruit back once, however many paths ask.
    void ReturnToPool();
    bool PictureShown() const;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  protected:
    void TakeParts();
    void RefreshSprite();
    void InitRotate();
    void CheckIsCoin();
    void PlayCutAnimation();
    void PlayCutEffect();
    void RotateAnimation();
    void OnFruitReachBossTarget();
    void KillBossTimeOutTween();
};

}  // namespace tw
