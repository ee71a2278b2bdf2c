#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace tw {

// The skill bar under the launcher: one block per unit of energy the skill needs, lit as the
// energy charges, and a glow while the skill is ready.
class SkillUI : public engine::Component {
  public:
    engine::Ref<engine::SpriteRenderer> bg;
    std::string spriteNormal;  // sprite names under "Sprite/"
    std::string spriteFull;
    std::string dotGray;
    std::string dotNroaml;
    std::string dotFull;
    engine::Ref<engine::GameObject> skillEffect;
    std::vector<engine::Ref<engine::SpriteRenderer>> dots;
    float gap = 0.36f;

    static constexpr float kBlockY = 0.074f;
    static constexpr float kBgHeight = 0.61f;
    static constexpr float kBgMargin = 0.6f;

    void Init(int count);
    void ClearDots();
    void Refresh(int count);
    void ShowEffect(bool show);
    // The local x of block i of a bar of count blocks, centred on the bar.
    float BlockX(int i, int count) const;
};

}  // namespace tw
