#pragma once

#include "engine/core/Vector3.h"

namespace tw {

class Knife;

// Behaviour of one weapon skill at the fixed points of a knife's life; the plain base takes
// nothing over.
class SkillBase {
  public:
    explicit SkillBase(int skillId = 0) : id(skillId) {}
    virtual ~SkillBase() = default;

    bool hit = false;
    int id = 0;
    bool onCreateFired = false;
    bool onGoFired = false;
    engine::Vector3 originPosStart{0, -5, 0};
    engine::Vector3 originPosEnd{0, 12, 0};
    float next_knife_delay = 0;
    bool skilCreateKnife = false;

    virtual bool OnWeaponCreate(Knife& knife);
    virtual bool OnWeaponNormalGo(Knife& knife);
    virtual bool OnWeaponSkillGo(Knife& knife);
    virtual bool OnWeaponEnd(Knife& knife);
    virtual void OnCreateRevert();
    virtual void OnUnquiped();
    // Gun skills hold the weapon still while it flies.
    virtual bool IsGun() const { return false; }
};

}  // namespace tw
