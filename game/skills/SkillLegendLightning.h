#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/skills/SkillBase.h"

namespace engine {
class Collider2D;
}

namespace tw {

class Bullet;

// The lightning wand: stays on the launcher and strikes with a short bolt on every tap; the
// charged bolt is wider and chains to one neighbouring fruit.
class SkillLegendLightning : public SkillBase {
  public:
    explicit SkillLegendLightning(int skillId);

    engine::Ref<engine::GameObject> effect_spark;
    engine::Ref<engine::GameObject> effect_stay;
    engine::Ref<Bullet> bullet_little;
    engine::Ref<Bullet> bullet_big;
    float little_time = 0.1f;
    float big_time = 0.2f;
    engine::Vector2 big_search_box{3, 3};
    bool hitFirst = false;

    static constexpr float kChainFlight = 0.15f;
    static constexpr float kBigVisualTime = 1.f;

    bool OnWeaponCreate(Knife& knife) override;
    void OnCreateRevert() override;
    bool OnWeaponNormalGo(Knife& knife) override;
    bool OnWeaponSkillGo(Knife& knife) override;
    void OnUnquiped() override;
    // Public for the bolt's trigger callback and tests.
    void BigHitFruit(engine::Collider2D& collider);

  private:
    void InitEffects();
    void Strike(Knife& wand, Bullet* bolt, float time, bool charge);
    int strikeSerial = 0;
};

}  // namespace tw
