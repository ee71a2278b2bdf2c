#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"

namespace tw {

class GameManager;
class Knife;
class Skill;

// Behaviour of one weapon skill at the fixed points of a knife's life; the plain base takes
// nothing over.
class SkillBase : public std::enable_shared_from_this<SkillBase> {
  public:
    explicit SkillBase(int skillId = 0) : id(skillId) {}
    virtual ~SkillBase() = default;
    SkillBase(const SkillBase&) = delete;
    SkillBase& operator=(const SkillBase&) = delete;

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

  protected:
    // The skill record's param1 for this id; 0 without a record.
    float Param1() const;
    // This object as the knives hold it.
    std::shared_ptr<SkillBase> Self() { return shared_from_this(); }

    static GameManager* Controller();
    static Skill* Holder();
    static engine::GameObject* KnifeRoot();
    // An extra knife of the equipped weapon, under the knife root, standing at its launch
    // position with a fresh end position; null when the pool has none.
    static Knife* TakeKnife();
    // A pooled effect under parent (the knife root when null) at local pos, scale 1.
    static engine::GameObject* TakeEffect(const std::string& name, engine::GameObject* parent,
                                          const engine::Vector3& pos, int defaultCount = 0);
    static void ReturnEffect(engine::GameObject* go);
    // Gives an effect back after seconds, unless it went back by other means first.
    static void ReturnEffectLater(engine::GameObject* go, float seconds);
    static void PlaySFX(int sfx);
};

}  // namespace tw
