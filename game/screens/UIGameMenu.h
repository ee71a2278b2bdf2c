#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/app/frame/EventArg.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace tw {

// The in-game HUD: showing it starts or resumes play; it mirrors score and lives, offers the
// pause hint and leaves for the result screens when play ends.
class UIGameMenu : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> hearts;
    engine::Ref<engine::UIImage> pauseBG;
    engine::Ref<engine::GameObject> pauseWeaponTry;
    engine::Ref<engine::UIImage> puaseWeaponTryIcon;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::GameObject> goBackHintPanel;
    engine::Ref<engine::GameObject> goBackHintPanelContents;

    // Button handlers.
    void GoBackBtnEvent();
    void ResumeBtnEvent();
    void QuitBtnEvent();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SwitchDefeatedMenu();
    void SwitchSucceedMenu(const EventArg& pram);
    void OnScoreTextChange(const EventArg& score);
    void SwitchGoldPanel(const EventArg& coins);
    void OnGameLifeChange(const EventArg& left);
    void OnGameLifeRecharge();
    void Listen(bool on);
    engine::GameObject* HeartsBar() const;
};

}  // namespace tw
