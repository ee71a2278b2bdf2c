/*
 * Builds the managers once, passing earlier ones to those that need them, and drives the single
 * notice banner. Init stores each manager in a Global member, and later constructors take
 * references to earlier ones, so the save record must exist before the tables, sound and
 * achievements. ShowNotice takes the banner from the prefab pool on first use, then keeps that
 * object and restarts its animation on later calls.
 */
#include "game/app/Global.h"

#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"
#include "game/app/AudioManager.h"
#include "game/app/ClientApp.h"
#include "game/app/LangManager.h"
#include "game/app/PrefabPoolManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"
#include "game/rewards/AchievementCollector.h"
#include "game/services/AnotherAdManager.h"
#include "game/services/SocialAndStats.h"

namespace tw {

Global::Global() = default;
// Defined here, where the manager types are complete: unique_ptr needs the full type to delete
// what it owns, and the header only forward-declares them.
Global::~Global() = default;

void Global::Init(ClientApp& clientApp) {
    // A second run would replace managers that others already hold by reference.
    if (isInited) return;
    isInited = true;
    // The order is fixed: analytics first, so that it hears OnFirstOpen from the save record;
    // the tables need the record; sound and the achievement counts need both.
    socialAndStats = std::make_unique<SocialAndStats>();
    saveManager = std::make_unique<SaveManager>();
    configManager = std::make_unique<ConfigManager>(*saveManager);
    audioManager = std::make_unique<AudioManager>(*configManager, *saveManager);
    achievementCollector =
        std::make_unique<AchievementCollector>(configManager->achievementConfigs, *saveManager);
    langManager = std::make_unique<LangManager>();
    adManager = std::make_unique<AnotherAdManager>(&clientApp);
}

void Global::ShowNotice(const std::string& text) {
    using engine::Tweens;
    using engine::UITweens;
    engine::GameObject* notice = noticeObj.Get();
    // Null on the first call and again once the banner has been destroyed; a new one is then
    // spawned.
    if (!notice) {
        notice = PrefabPoolManager::Singleton().SpawnObject("notice", PREFAB_TYPE::EFFECT, 1);
        if (!notice) return;
        if (auto* canvas = engine::Runtime::Current().Find("Canvas")) notice->SetParent(canvas);
        notice->transform.SetLocalScale({1, 1, 1});
        noticeObj = notice;
    }
    // Panels opened since the last notice were added after it; the banner must cover them.
    notice->SetAsLastSibling();
    engine::GameObject* imageObj = notice->Find("Image");
    engine::GameObject* textObj = notice->Find("Image/Text");
    auto* image = imageObj ? imageObj->GetComponent<engine::UIImage>() : nullptr;
    auto* label = textObj ? textObj->GetComponent<engine::Text>() : nullptr;
    if (label) label->text = text;
    auto* rect = notice->GetComponent<engine::RectTransform>();
    if (rect) {
        // Stops a notice still on show; otherwise its delayed slide-out would pull the new one
        // away early.
        Tweens::Kill(rect);
        rect->SetAnchoredPosition({0, -150});
    }
    for (engine::Graphic* g :
         {static_cast<engine::Graphic*>(image), static_cast<engine::Graphic*>(label)}) {
        if (!g) continue;
        Tweens::Kill(g);
        g->SetAlpha(0);
        UITweens::Fade(*g, 1, 0.3f);
        // Faded in by 0.3 s, held until 1.8 s, gone at 2.0 s; the slide below keeps the same
        // times.
        UITweens::Fade(*g, 0, 0.2f).SetDelay(1.8f);
    }
    if (rect) {
        UITweens::AnchorPos(*rect, {0, 0}, 0.3f);
        UITweens::AnchorPos(*rect, {0, -150}, 0.2f).SetDelay(1.8f);
    }
}

}  // namespace tw
