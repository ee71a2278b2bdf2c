#pragma once

#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"

namespace tw {

class SkillBase;

// One thrown weapon: waits on the launcher, flies straight to its end position and judges its
// own throw there.
class Knife : public engine::Component {
  public:
    engine::Vector3 startPos{0, -5, 0};
    engine::Vector3 endPos{0, 12, 0};
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::CircleCollider2D> circleCollider;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    float flyTime = 0.3f;
    bool rotate = false;
    bool idleAnimation = false;
    bool isSkill = false;
    std::shared_ptr<SkillBase> skill;
    bool hit = false;
    int combo = 0;
    engine::Sequence sequence;
    engine::Vector3 originScale{1, 1, 0};
    bool ready = true;
    int id = 0;
    bool removed = false;
    engine::Vector3 originPosEnd{0, 12, 0};
    engine::Ref<engine::SkeletonAnimation> weaponAnimation;

    bool IsReady() const { return ready; }
    void SetReady(bool r) { ready = r; }
    bool IsHit() const { return hit; }

    void Init();
    void Resize();
    void ResetPos();
    void Reset(bool noScale);
    void Hide();
    void Go(float delay);
    void PlayMissAudio();
    void OnReachEndPos();
    void Disappear();
    int GetCombo() const { return combo; }
    void ShowHideSprite(bool show);
    void PlayShootAnimation(const std::string& name);

    // Seconds of flight left, or a negative value while the knife is not flying.
    float FlightRemaining() const;

    void Awake() override;
    void Update() override;

  private:
    void KillSequence();
    void KillTweens();

    engine::Tween moveTween;
    bool flying = false;
};

}  // namespace tw
