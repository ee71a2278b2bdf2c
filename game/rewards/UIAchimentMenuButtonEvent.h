#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/data/AchievementConfig.h"
#include "game/rewards/AchievementGroups.h"
#include "game/screens/AchievementBoard.h"

namespace engine {
class RectTransform;
class Scrollbar;
}  // namespace engine

namespace tw {

// The achievement panel: "All" lists the current tier of every group with its progress and a
// collect button, "Mine" the collected titles, one row per group, tapped to wear one. It also
// works out which groups reached a new tier during a level.
class UIAchimentMenuButtonEvent : public engine::Component, public AchievementBoard {
  public:
    static constexpr int kDefaultTitle = 28;

    engine::Ref<engine::GameObject> achimentRowObj;
    engine::Ref<engine::GameObject> achimentRowMineObj;
    std::vector<engine::Ref<engine::GameObject>> achimentArray;
    engine::Ref<engine::RectTransform> AllContent;
    engine::Ref<engine::RectTransform> MineContent;
    std::vector<engine::Ref<engine::GameObject>> allObjList;
    std::vector<engine::Ref<engine::GameObject>> mineObjList;
    engine::Ref<engine::GameObject> allButton;
    engine::Ref<engine::GameObject> mineButton;
    // Display group → its collected titles, by id.
    std::map<int, std::vector<AchievementConfig>> mineAchievementDir;
    engine::Ref<engine::Scrollbar> mineSb;
    float minSbValue = 1;
    engine::Ref<engine::GameObject> allTrueImage, allFalseImage, mineTrueImage, mineFalseImage;
    engine::Ref<engine::GameObject> allNewImage, mineNewImage;
    engine::Ref<engine::GameObject> itemObj;

    void Init() override;
    void InitTheGameNewAchiment() override;
    bool IsTheGameGetNewAchiment() override;
    bool IsNewAllAchi() override;

    // Button handlers.
    void GetButtonEvent(engine::GameObject* btn);
    void GobackButtonEvent();
    void OnClickAllTab();
    void OnClickMineTab();
    void OnClickMineRow(engine::GameObject* row);

    // Every title widget shows the worn title.
    void ShowWornTitle();
    // The tiers and their progress; null before Init.
    AchievementGroups* Groups() const { return groups_.get(); }

    void OnEnable() override;
    void OnDisable() override;

  private:
    void FindParts();
    void WearDefaultTitle();
    void MakeAllRows();
    void DrawAllRow(int group);
    void DrawAllRows();
    void RebuildMine();
    engine::GameObject* MineRow(size_t index);
    void DrawMineRow(engine::GameObject& row, const std::vector<AchievementConfig>& titles,
                     const AchievementConfig& shown);
    void RefreshTabMarks();
    void ShowTab(bool all);
    void ScrollToWorn();
    void ScrollSoon();
    static void FitContent(engine::RectTransform* content);
    static int Worn();

    std::unique_ptr<AchievementGroups> groups_;
    bool allActive_ = true;
};

}  // namespace tw
