/*
 * Drives a level label and a progress slider. Awake looks both up by child name and subscribes to
 * progress events; the subscription lasts until OnDestroy, not OnDisable, so progress raised while
 * the object is hidden still reaches the slider. The label is rewritten from the saved level each
 * time the object is enabled.
 */
#include "game/screens/UILevel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/app/Global.h"
#include "game/app/LangManager.h"
#include "game/app/Managers.h"
#include "game/app/frame/EventManager.h"
#include "game/data/SaveManager.h"

namespace tw {

void UILevel::Awake() {
    if (auto* go = gameObject().Find("LevelText")) levelText = go->GetComponent<engine::Text>();
    if (auto* go = gameObject().Find("LevelProgressSlider"))
        LevelProgressSlider = go->GetComponent<engine::Slider>();
    EventManager::StartListening(EVENT_TYPE::OnLevelProgressChange, this,
                                 &UILevel::OnLevelProgressChange);
}

void UILevel::OnDestroy() {
    EventManager::StopListening(EVENT_TYPE::OnLevelProgressChange, this,
                                &UILevel::OnLevelProgressChange);
}

void UILevel::OnEnable() {
    SaveManager* save = Managers::Save();
    ShowLevel(save ? save->playerData.level.GetValue() : 1);
}

void UILevel::ShowLevel(int num) {
    engine::Text* t = levelText.Get();
    if (!t) return;
    // Without a language manager the key itself stands in for the word, so level 7 reads "main_4
    // 7".
    LangManager* lm = Managers::Lang();
    t->text =
        (lm ? lm->GetTranslation("main_4") : std::string("main_4")) + " " + std::to_string(num);
}

void UILevel::OnLevelProgressChange(const EventArg& progress) {
    if (engine::Slider* s = LevelProgressSlider.Get()) s->SetValue(progress.AsFloat());
}

}  // namespace tw
