#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/LevelConfig.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace tw {

// Development builds: a list of every level of the level table; a press starts that level.
// Also skips the current piece with a very wide knife and grants weapons and currency.
class LevelSelection : public engine::Component {
  public:
    static constexpr float kItemHeight = 120;

    engine::Ref<engine::GameObject> itemPrefab;
    engine::Ref<engine::GameObject> itemRoot;
    std::map<int, LevelConfig> m_levels;
    engine::Ref<engine::GameObject> btnOpen;
    engine::Ref<engine::GameObject> btnNext;
    engine::Ref<engine::GameObject> scrollview;

    // Builds the panel's level list from the raw level table text.
    static std::map<int, LevelConfig> BuildLevels(const std::string& levelListText);

    void Show();
    void OnClickClose();
    void OnClickNext();
    void OnClickJB();
    // What a press on the entry of level N does.
    void SelectLevel(int level);

    void Awake() override;
    void Start() override;

  private:
    void InitLevelList();
    void InitScrollView();
    void Bind(const std::string& path, void (LevelSelection::*handler)());
};

}  // namespace tw
