#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "engine/platform/FixedClock.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIModule.h"
#include "game/rewards/DailyLottery.h"
#include "game/rewards/UIJuiceLotteryMenu.h"
#include "game/rewards/UISIngInMenu.h"
#include "game/screens/UITool.h"
#include "tests/game/screens/ResultsWorld.h"

namespace tw::testing {

// The shipped canvas with both wheels and the calendar, a test ad bridge (3-second ads) and a
// device clock the test moves (2024-03-05 10:00 local, one hour ahead of UTC).
class WheelWorld : public ResultsWorld {
  public:
    static constexpr int kUtcOffset = 3600;
    engine::FixedClock* clock = nullptr;

    explicit WheelWorld(const std::string& adMode = "ready") : ResultsWorld(adMode) {
        auto owned = std::make_unique<engine::FixedClock>(0, kUtcOffset);
        clock = owned.get();
        engine::Platform::SetClock(std::move(owned));
        SetLocal({2024, 3, 5, 10, 0, 0});
    }

    void SetLocal(const engine::CivilTime& local) {
        clock->SetUtcSeconds(engine::Clock::ToEpochSeconds(local) - kUtcOffset);
    }
    void AdvanceHours(double hours) {
        clock->AdvanceMillis(static_cast<std::int64_t>(hours * 3600 * 1000));
    }

    // A press and release within one frame at reference pixels (1080×1920, origin top left).
    void TapReference(float x, float y) {
        const engine::Vector2 p{x * engine::Screen::width() / 1080.f,
                                y * engine::Screen::height() / 1920.f};
        engine::UIModule::Get().FeedPointer({p, true, false, true});
        Step();
    }

    DailyLottery* Daily() { return On<DailyLottery>(UITool::DailyLotteryMenuPanel); }
    UIJuiceLotteryMenu* Juice() { return On<UIJuiceLotteryMenu>(UITool::JuiceLotteryMenuPanel); }

    // From the main menu, as its daily-wheel button does.
    DailyLottery* OpenDaily() {
        ps->PanelSwitch(UITool::MainMenuPanel, UITool::DailyLotteryMenuPanel, UIAnEnum::nll);
        Step();
        return Daily();
    }
    // From a success screen with a full juice box; the spin button is there once the four
    // juices have arrived.
    UIJuiceLotteryMenu* OpenJuice() {
        player().juices = {1, 2, 3, 4};
        ps->PanelSwitch(UITool::MainMenuPanel, UITool::SucceedMenuPanel, UIAnEnum::nll);
        Step();
        ps->PanelSwitch(UITool::SucceedMenuPanel, UITool::JuiceLotteryMenuPanel, UIAnEnum::nll);
        Run(4.5);
        return Juice();
    }

    engine::GameObject* WheelPart(const std::string& panel, const std::string& path) {
        engine::GameObject* p = Panel(panel);
        return p ? p->Find(path) : nullptr;
    }
    bool PartShown(const std::string& panel, const std::string& path) {
        engine::GameObject* go = WheelPart(panel, path);
        return go && go->ActiveInHierarchy();
    }

    // The z rotation of an object in the wheel's panel, all its parents' turns included.
    static float WorldZ(engine::GameObject& go, const engine::GameObject& panel) {
        float z = 0;
        for (engine::GameObject* g = &go; g && g != &panel; g = g->Parent())
            z += g->transform.LocalEulerAngles().z;
        return z;
    }
    static float Wrap(float a) {
        a = std::fmod(a, 360.f);
        return a < 0 ? a + 360.f : a;
    }
    // How far inside segment the pointer stands (straight up on the screen), in degrees, by the
    // segment's drawn sector: a radial fill from its +x edge counter-clockwise over
    // 360 × fill degrees. Negative when the pointer is outside.
    float PointerInside(const std::string& panel, engine::GameObject& segment) {
        auto* image = segment.GetComponent<engine::UIImage>();
        const float width = 360.f * image->fillAmount;
        const float at = Wrap(90.f - WorldZ(segment, *Panel(panel)));
        return std::min(at, width - at);
    }
};

}  // namespace tw::testing
