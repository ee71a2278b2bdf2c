#include "game/app/LangSpriteHelper.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIImage.h"
#include "game/app/LangManager.h"

namespace tw {

void LangSpriteHelper::Awake() {
    if (auto* image = gameObject().GetComponent<engine::UIImage>()) {
        base_ = image->sprite;
        std::string local = LangManager::Sprite(base_);
        if (local == base_) return;
        image->sprite = local;
        // Other words have other widths: drawn inside the box the English was sized for.
        image->preserveAspect = true;
    } else if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>()) {
        base_ = renderer->SpriteName();
        if (base_.empty()) return;
        std::string local = LangManager::Sprite(base_);
        if (local != base_) renderer->SetSprite(local);
    }
}

}  // namespace tw
