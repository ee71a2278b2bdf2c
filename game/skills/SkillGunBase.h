#pragma once

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/app/frame/AUDIO_SFX.h"
#include "game/skills/SkillBase.h"

namespace tw {

// A gun that never leaves the launcher: every tap fires shots of bullets up the board, each
// bullet a trigger along its whole line plus a visible trail; one tap is one throw.
class SkillGunBase : public SkillBase {
  public:
    explicit SkillGunBase(int skillId);
    ~SkillGunBase() override;

    int bulletMin = 1, bulletMax = 1;
    int shootMin = 1, shootMax = 1;
    float shootDelay = 0.2f;
    engine::Vector2 spread{0, 0};
    engine::Vector2 recoil{0, 0};
    engine::Vector3 bulletPos{0, -4.7f, 0};
    std::string bulletName;
    float bulletSpeed = 0.1f;
    engine::Ref<engine::ParticleSystem> fireEffect;
    std::string fireEffectName;
    engine::Vector3 fireEffectPos{0, 0, 0};
    std::string shootAnimationName = "animation";
    std::string skillShootAnimationName = "animation";
    AUDIO_SFX shootAudio = AUDIO_SFX::NONE;

    static constexpr const char* kHitBodyName = "bullet";
    static constexpr float kTrailScale = 0.4f;
    static constexpr float kHitBodyScale = 0.5f;

    bool OnWeaponNormalGo(Knife& knife) override;
    void OnUnquiped() override;
    bool IsGun() const override { return true; }
    virtual void PreloadBullets();
    virtual void PreloadFireEffect();

  protected:
    // Fills the pools and takes the muzzle flash; each gun calls it once its constants are set.
    void Prepare();
    // The common fire of a tap; the gun's end of flight follows after the last shot.
    void Fire(Knife& gun);
    // Judges the throw the way a knife's end of flight does, then charges on a hit.
    void EndOfFire(Knife& gun, bool charge, int serial);
    // The gun kicked back by the recoil and home again over one shot's spacing.
    void Kick(Knife& gun, float duration);
    int CreateBullet(Knife& gun, int shot);
    int fireSerial = 0;
    int trailsAhead = 10;
};

}  // namespace tw
