/*
 * Fills a title widget from an achievement's configuration, treating each child or component as
 * optional, so one routine serves widgets of different layouts.
 */
#include "game/rewards/AchievementTitle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/LangManager.h"
#include "game/app/Managers.h"

namespace tw {

std::string AchievementTitle::Translate(const std::string& key) {
    LangManager* lang = Managers::Lang();
    // Without a language manager the key itself is shown.
    return lang ? lang->GetTranslation(key) : key;
}

void AchievementTitle::Show(engine::GameObject& widget, const AchievementConfig& title,
                            bool isNew) {
    if (auto* image = widget.GetComponent<engine::UIImage>()) image->sprite = Sprite(title.id);
    if (widget.ChildCount() > 0)
        if (auto* label = widget.GetChild(0)->GetComponent<engine::Text>()) {
            label->text = Translate(title.name);
            label->SetColor(title.frontcolor);
        }
    engine::GameObject* parent = widget.Parent();
    // The new mark depends on the parent's tag and the description is found through the parent, so
    // a widget without one is finished here.
    if (!parent) return;
    if (isNew && parent->tag == kRowTag)
        if (engine::GameObject* mark = widget.Find("NewImage")) mark->SetActive(true);
    if (engine::GameObject* explain = parent->Find("Image/ExplainText"))
        if (auto* label = explain->GetComponent<engine::Text>())
            label->text = Translate(title.desc);
}

}  // namespace tw
