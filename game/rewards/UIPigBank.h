#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/app/frame/EventArg.h"

namespace engine {
class Text;
class RectTransform;
class SkeletonAnimation;
}  // namespace engine

namespace tw {

// The piggy bank: 2 diamonds saved for every juice made, collected in one go from its panel;
// it also owns the in-level bank notice, the level-reward flourish and the step from a
// given-up level to the next screen.
class UIPigBank : public engine::Component {
  public:
    engine::Ref<engine::Text> bankText;
    engine::Ref<engine::GameObject> btnCollect;
    engine::Ref<engine::GameObject> btnMain;
    engine::Ref<engine::GameObject> mainPanel;
    std::vector<engine::Ref<engine::GameObject>> mainPanelAnimations;
    engine::Ref<engine::RectTransform> tipInGame;
    engine::Ref<engine::Text> defeatBankText;
    engine::Ref<engine::GameObject> defeatPanel;
    engine::Ref<engine::GameObject> btnDefeatCollect;
    engine::Ref<engine::GameObject> plate;
    engine::Ref<engine::GameObject> more;
    engine::Ref<engine::SkeletonAnimation> pig;
    engine::Ref<engine::SkeletonAnimation> bigPig;
    engine::Ref<engine::GameObject> diamond;
    engine::Ref<engine::Text> tipText;
    engine::Ref<engine::Text> tipInGameText;
    static constexpr std::size_t kJuiceRoom = 64;
    std::vector<int> juices;
    std::vector<engine::Ref<engine::GameObject>> plates;
    engine::Vector3 pigOriginPos;
    std::string continuePanelName;
    bool isDefeat = false;
    bool enable = true;

    void OnClickMainBtn(engine::GameObject* btn);
    void OnClickCollect();
    void OnClickMainClose();
    void OnClickDefeatCollect();
    void OnClickDefeatPanelClose();

    // Local position of plate k of n on the defeat-time panel: rows of three.
    static engine::Vector2 PlatePosition(int k, int n);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnGameStart();
    void OnExitToMenu();
    void OnMainMenuDisable();
    void OnJuiceGet(const EventArg& juice);
    void OnCreateLevelReward(const EventArg& reward);
    void OnLevelEnd();
    void OnPiggyBankTypeChange();
    void OnGameGiveUp(const EventArg& panel);
    void Listen(bool on);
    void OpenBankPanel(engine::GameObject* btn, bool report);
    void Collect();
    void ShowDefeatPanel();
    void ScaleCounters(float scale);
    static int BankType();
    bool listening_ = false;
};

}  // namespace tw
