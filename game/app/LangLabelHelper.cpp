/*
 * Registers the label with the language manager while enabled, so that a language change rewrites
 * it.
 */
#include "game/app/LangLabelHelper.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/app/Global.h"
#include "game/app/LangManager.h"

namespace tw {

void LangLabelHelper::OnEnable() {
    auto* text = gameObject().GetComponent<engine::Text>();
    if (!text || !Global::Exists()) return;
    LangManager* lm = Global::Singleton().langManager.get();
    if (!lm) return;
    std::string tr = lm->GetTranslation(key);
    // Getting the key back means there is no translation: the label keeps its own text and is not
    // registered.
    if (tr == key) return;
    text->text = tr;
    lm->RegisterText(*text, key);
}

void LangLabelHelper::OnDisable() {
    auto* text = gameObject().GetComponent<engine::Text>();
    if (!text || !Global::Exists()) return;
    if (LangManager* lm = Global::Singleton().langManager.get()) lm->UnRegisterText(*text);
}

}  // namespace tw
