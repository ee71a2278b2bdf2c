#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace tw {

class ChallengeToptenManager;
class ChallengeToptenScrollViewItem;

// The ranking as a scrolling list of fifteen rows; after a game the player's row lifts out,
// the list scrolls and the row slides into its new place.
class ChallengeToptenScrollView : public engine::Component {
  public:
    static constexpr float kRowHeight = 156;
    static constexpr float kScrollStep = 10;

    engine::Ref<engine::GameObject> itemPrefab;
    engine::Ref<engine::RectTransform> itemRoot;
    engine::Ref<engine::ScrollRect> rect;
    ChallengeToptenManager* manager = nullptr;
    std::vector<engine::Ref<ChallengeToptenScrollViewItem>> items;
    float targetHeight = -1;
    engine::Ref<engine::GameObject> blank1;
    engine::Ref<engine::GameObject> blank2;

    void Init(ChallengeToptenManager& owner);
    void Refresh();
    void OnDefeat();
    // Scrolls so that the row at that place is at the top.
    void ScrollTo(int row);
    bool Animating() const { return blank1 || blank2; }

    void Awake() override;
    void Update() override;

  private:
    void Layout();
    void SetHeight(int rows);
    float ContentY() const;
    void SetContentY(float y);
    engine::GameObject& MakeBlank();
    void Land();
    int old_ = 0;
    int now_ = 0;
};

}  // namespace tw
