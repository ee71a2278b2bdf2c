#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Scrollbar;
class ScrollRect;
class Text;
class UIImage;
struct PointerEventData;
}  // namespace engine

namespace tw {

class UIWeaponMenuButtonEvent;

// The weapon sheets' pager: a drag moves exactly one sheet and snaps; the page dots, the
// sheet title and the sheet's draw buttons follow the page shown.
class UIWeaponScrollView : public engine::Component {
  public:
    static constexpr int kPages = 5;
    static constexpr float kDimensions = 0.25f;
    static constexpr float kMinDrag = 0.01f;

    engine::Ref<engine::Scrollbar> sb;
    float time = 0;
    std::vector<engine::Ref<engine::UIImage>> images;
    std::vector<engine::Ref<engine::GameObject>> BtnList;
    float beginValue = 0;
    float endValue = 0;
    float dimensions = kDimensions;
    engine::Ref<engine::Text> typeNameText;
    engine::Ref<engine::ScrollRect> scrollRect;

    int Page() const { return static_cast<int>(time); }
    // Shows page index at once (dots, title, draw buttons); the bar follows by SetValue.
    void JumpTo(int index);
    void SetValue(float value);
    float Value() const;
    void TypeNameCut();

    void BeginDrag();
    void EndDrag();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void ShowButtons(int page, bool on);
    void SetDot(int page, bool current);
    void HideOffScreenTiles();
    engine::Routine HideLater();
    UIWeaponMenuButtonEvent* Buttons() const;
    bool snapping_ = false;
    float target_ = 0;
};

}  // namespace tw
