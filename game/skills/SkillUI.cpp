/*
 * Builds and recolours the row of energy blocks. Init throws away the old blocks, makes new ones,
 * sizes the background and glow to match, and ends with Refresh(0), so a new bar starts uncharged.
 * Refresh then works on the blocks held in dots, so Init has to come first.
 */
#include "game/skills/SkillUI.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/app/frame/ResourceHelper.h"

namespace tw {

// An odd count puts the middle block at 0, an even count leaves 0 between two blocks. With gap
// 0.36, three blocks stand at -0.36, 0 and 0.36, two at -0.18 and 0.18.
float SkillUI::BlockX(int i, int count) const {
    int half = count / 2;
    if (count % 2 == 1) return gap * static_cast<float>(i - half);
    return gap * (static_cast<float>(i) - (static_cast<float>(half) - 0.5f));
}

void SkillUI::ClearDots() {
    for (auto& d : dots)
        if (engine::SpriteRenderer* sr = d.Get()) {
            engine::GameObject& go = sr->gameObject();
            // Hidden at once: the destroy itself waits for the end of the frame.
            go.SetActive(false);
            if (engine::Runtime::HasCurrent()) engine::Runtime::Current().Destroy(&go);
        }
    dots.clear();
}

void SkillUI::Init(int count) {
    ClearDots();
    const engine::GameObject* tpl =
        count > 0 ? ResourceHelper::LoadPrefab("Prefab/UI/", "SkillBlock") : nullptr;
    if (tpl) {
        for (int i = 0; i < count; ++i) {
            engine::GameObject& block = engine::Resources::Instantiate(*tpl, &gameObject());
            block.transform.SetLocalScale({1, 1, 1});
            block.transform.SetLocalPosition({BlockX(i, count), kBlockY, 0});
            auto* sr = block.GetComponent<engine::SpriteRenderer>();
            if (sr) dots.emplace_back(sr);
        }
    }
    // Five blocks give a width of 0.36 * 5 + 0.6 = 2.4; a count of zero or less gives no size and
    // turns the background off.
    engine::Vector2 size =
        count > 0 ? engine::Vector2{gap * static_cast<float>(count) + kBgMargin, kBgHeight}
                  : engine::Vector2{0, 0};
    if (engine::SpriteRenderer* b = bg.Get()) {
        b->size = size;
        b->SetEnabled(count > 0);
    }
    // The glow hugs the bar whatever its length.
    if (engine::GameObject* fx = skillEffect.Get())
        if (auto* glow = fx->GetComponent<engine::SpriteRenderer>())
            if (glow->drawMode != engine::SpriteDrawMode::Simple)
                glow->size = {size.x + 1.2f, size.y + 0.9f};
    Refresh(0);
}

void SkillUI::Refresh(int count) {
    int n = static_cast<int>(dots.size());
    // An empty bar is never full, even though its count of 0 equals n.
    bool full = n > 0 && count == n;
    for (int i = 0; i < n; ++i)
        if (engine::SpriteRenderer* sr = dots[i].Get())
            sr->SetSprite(full ? dotFull : (i < count ? dotNroaml : dotGray));
    if (engine::SpriteRenderer* b = bg.Get()) b->SetSprite(full ? spriteFull : spriteNormal);
}

void SkillUI::ShowEffect(bool show) {
    if (engine::GameObject* fx = skillEffect.Get()) fx->SetActive(show);
}

}  // namespace tw
