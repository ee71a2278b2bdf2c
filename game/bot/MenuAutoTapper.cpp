/*
 * Counts the time the menu has been shown and feeds one pointer tap to the UI when the delay has
 * passed. OnEnable and each frame with a hold restart the count, so the full delay runs again
 * after the other bots finish.
 */
#include "game/bot/MenuAutoTapper.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIModule.h"
#include "game/app/GameOptions.h"

namespace tw {

MenuAutoTapper* MenuAutoTapper::AttachIfRequested(engine::GameObject& menu) {
    const GameOptions opt = GameOptions::Current();
    if (!opt.autoplay) return nullptr;
    if (auto* existing = menu.GetComponent<MenuAutoTapper>()) return existing;
    return &menu.AddComponent<MenuAutoTapper>();
}

void MenuAutoTapper::OnEnable() {
    shown_ = 0;
}

void MenuAutoTapper::Update() {
    // Only while the UI takes input: a tap during a fade would be lost.
    if (!engine::EventSystem::Current()) return;
    if ((holdOff && holdOff()) ||
        std::any_of(waitWhile.begin(), waitWhile.end(), [](const auto& busy) { return busy(); })) {
        shown_ = 0;
        return;
    }
    shown_ += engine::Time::deltaTime();
    if (shown_ < delay) return;
    // Scales from the reference size: on a 720×1280 screen the default 540, 1100 becomes 360,
    // about 733.
    const engine::Vector2 screen{tapAt.x * static_cast<float>(engine::Screen::width()) / 1080.f,
                                 tapAt.y * static_cast<float>(engine::Screen::height()) / 1920.f};
    // With the default delay the count would need another 1001 seconds to reach a second tap,
    // unless it is reset.
    shown_ = -1000;  // once per showing
    engine::UIModule::Get().FeedPointer({screen, true, false, true});
}

}  // namespace tw
