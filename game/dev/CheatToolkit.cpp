/*
 * Turns touches into steps of a gesture: Update maps each touch that has just begun to a quadrant,
 * Step compares it with the next expected one, and the completing step unlocks weapon ids 1 to 80
 * in the save.
 */
#include "game/dev/CheatToolkit.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/app/Managers.h"
#include "game/data/SaveManager.h"

namespace tw {

// On a 1080 by 1920 screen a touch at (100, 200) gives x = -440 and y = 760, hence quadrant 1.
int CheatToolkit::Quadrant(engine::Vector2 screen, int width, int height) {
    const float x = screen.x - width / 2.f;
    const float y = height / 2.f - screen.y;  // world y grows upwards
    if (x == 0 || y == 0) return 0;
    if (y > 0) return x < 0 ? 1 : 2;
    return x > 0 ? 3 : 4;
}

bool CheatToolkit::Step(int quadrant) {
    // index stays within the array between calls, because completing the gesture sets it back to
    // 0.
    index = quadrant == unlock_weapon[static_cast<std::size_t>(index)] ? index + 1 : 0;
    if (index < static_cast<int>(unlock_weapon.size())) return false;
    index = 0;
    return true;
}

void CheatToolkit::Update() {
    // Each new touch is one step: a finger held over frames would otherwise break the gesture.
    for (const auto& touch : engine::Input::Get().Touches()) {
        if (touch.phase != engine::Touch::Phase::Began) continue;
        if (!Step(Quadrant(touch.position, engine::Screen::width(), engine::Screen::height())))
            continue;
        engine::Log::Write("CheatToolkit: every weapon unlocked");
        if (SaveManager* save = Managers::Save())
            for (int id = 1; id <= 80; ++id) save->SetWeaponUnlock(id);
    }
}

}  // namespace tw
