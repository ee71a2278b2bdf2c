/*
 * Registers SkillUI and Bullet with the component registry, binding SkillUI's fields to string
 * keys; Bullet has no fields bound. The keys follow the members' spelling, "dotNroaml" included,
 * so data must use it too.
 */
#include "game/skills/RegisterSkillComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/skills/Bullet.h"
#include "game/skills/SkillUI.h"

namespace tw {

void RegisterSkillComponents() {
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Add<SkillUI>("SkillUI")
        .Field("bg", &SkillUI::bg)
        .Field("spriteNormal", &SkillUI::spriteNormal)
        .Field("spriteFull", &SkillUI::spriteFull)
        .Field("dotGray", &SkillUI::dotGray)
        .Field("dotNroaml", &SkillUI::dotNroaml)
        .Field("dotFull", &SkillUI::dotFull)
        .Field("skillEffect", &SkillUI::skillEffect)
        .Field("gap", &SkillUI::gap);
    reg.Add<Bullet>("Bullet");
}

}  // namespace tw
