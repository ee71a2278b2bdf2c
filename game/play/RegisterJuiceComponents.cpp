/*
 * Tells the component registry which members of the juicer, cut animation, game UI and bonus level
 * components can be filled from data. Each Add ties a component type to its name, and each Field
 * ties a key to a member pointer. The function only describes types and creates no component, so
 * it has to run before data naming these components is loaded.
 */
#include "game/play/RegisterJuiceComponents.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/play/BonusLevel.h"
#include "game/play/CutAnimation.h"
#include "game/play/GameUI.h"
#include "game/play/Juicer.h"

namespace tw {

void RegisterJuiceComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The quoted names are the contract with the data: renaming a member in C++ leaves existing
    // data readable as long as its string stays the same.
    registry.Add<Juicer>("Juicer")
        .Field("juiceMoveCurve", &Juicer::juiceMoveCurve)
        .Field("juiceRotateCurve", &Juicer::juiceRotateCurve)
        .Field("juiceColors", &Juicer::juiceColors)
        .Field("juice_root", &Juicer::juice_root)
        .Field("bonusColors", &Juicer::bonusColors)
        .Field("height_fix", &Juicer::height_fix)
        .Field("juice_start", &Juicer::juice_start)
        .Field("juice_height", &Juicer::juice_height);
    registry.Add<CutAnimation>("CutAnimation")
        .Field("left", &CutAnimation::left)
        .Field("right", &CutAnimation::right)
        .Field("left_animation", &CutAnimation::left_animation)
        .Field("right_animation", &CutAnimation::right_animation)
        .Field("endPos", &CutAnimation::endPos)
        .Field("leftConner", &CutAnimation::leftConner)
        .Field("rightConner", &CutAnimation::rightConner);
    // Only these two members are described here; others of GameUI get no value through this
    // registration.
    registry.Add<GameUI>("GameUI")
        .Field("imageDead", &GameUI::imageDead)
        .Field("imageMiss", &GameUI::imageMiss);
    registry.Add<BonusLevel>("BonusLevel")
        .Field("levelSpriteBonus", &BonusLevel::levelSpriteBonus)
        .Field("levelSpriteTip", &BonusLevel::levelSpriteTip)
        .Field("enterAnimation", &BonusLevel::enterAnimation)
        .Field("fruitRoot", &BonusLevel::fruitRoot)
        .Field("juicerSprite", &BonusLevel::juicerSprite)
        .Field("gameScore", &BonusLevel::gameScore)
        .Field("juicerOriginalSprite", &BonusLevel::juicerOriginalSprite)
        .Field("coinBg", &BonusLevel::coinBg)
        .Field("coinText", &BonusLevel::coinText)
        .Field("tapAnimation", &BonusLevel::tapAnimation)
        .Field("bonusTime", &BonusLevel::bonusTime);
}

}  // namespace tw
