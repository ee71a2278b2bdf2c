#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/skills/SkillBase.h"

namespace tw {

// The poker cards: three cards stand ready on the launcher, and the special throw fires three
// volleys of three cards in a narrow spread, each card with a streak behind it.
class SkillLegendPoker : public SkillBase {
  public:
    explicit SkillLegendPoker(int skillId);

    std::vector<engine::Ref<Knife>> others;
    float gap_3 = 0.6f;
    float tan10 = 0.17632698f;
    int count = 3;
    float skillPokerScale = 1;

    static constexpr const char* kTailName = "ef_wq_poker";
    static constexpr const char* kCardPrefix = "dao_19_";
    static constexpr float kVolleySpacing = 0.02f;
    static constexpr float kTailOffset = -1.6f;

    bool OnWeaponCreate(Knife& knife) override;
    bool OnWeaponNormalGo(Knife& knife) override;
    bool OnWeaponSkillGo(Knife& knife) override;
    void OnCreateRevert() override;

    float GetRotate(int index) const { return 10.f - 10.f * static_cast<float>(index); }
    float GetEndX(int index) const;

  private:
    void InitTail();
    void CreateTail(const engine::Vector3& from, const engine::Vector3& to, float time);
    void GetRandomPokerSprite(Knife& knife);
    // Sends one card of a volley at position j.
    void Launch(Knife& card, int j, bool judges);
    void Volley();
    // Cards go back to the pool with a card face; the weapon's own picture returns once the
    // card is back there.
    void RestoreWhenHome(Knife& card);
    void RestorePicture(Knife& card);
    std::string weaponSprite;
};

}  // namespace tw
