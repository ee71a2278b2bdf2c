#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerClickHandler.h"
#include "game/app/frame/EventArg.h"
#include "game/data/WeaponConfig.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace tw {

class UIWeaponScrollView;
class UIWeaponMenuButtonEvent;

// The weapon collection: one paged sheet of tiles per catalogue type, the large picture with
// name and skill of the picked weapon, one-tap equip, and the red dots of the draw buttons.
class UIWeaponMenu : public engine::Component, public engine::PointerClickHandler {
  public:
    static constexpr int kTilesPerSheet = 17;

    engine::Ref<engine::GameObject> weaponImage;  // the tile template
    engine::Ref<engine::GameObject> pichObj;
    engine::Ref<engine::Text> viewText;
    engine::Ref<engine::GameObject> viewBtn;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Text> explainText;
    engine::Ref<UIWeaponScrollView> sb;
    engine::Ref<engine::UIImage> showWeaponImage;
    engine::Ref<engine::GameObject> explainImage;
    engine::Ref<engine::Text> WeaponNameText;
    bool isEnable = false;
    float item = 0;
    engine::Ref<engine::GameObject> freeImageObj;
    engine::Ref<engine::GameObject> usuallyImageObj;
    int sameTypeCount = 0;
    std::vector<WeaponConfig> weaponInitial;

    // Builds the sheets once; the panel switcher calls it at start-up.
    void Instance();
    // Whether any paid or free draw can be played now.
    bool IsMeetLotteryConditionsery();
    void ClickWeapon(engine::GameObject* tile);
    void WeaponInfo(const WeaponConfig& weapon);
    void BtnPanelChanged();
    // The tile of a weapon (searched on every sheet); null when it has none.
    engine::GameObject* GetNumType(int id) const;
    // Sheet i (0-based, in catalogue order); null past the last.
    engine::GameObject* Sheet(int index) const;
    // Shows the sheet at a 1-based catalogue order.
    void ShowPage(int order);
    void TypeNameCut();
    // The tile's look for a weapon: locked backdrop and silhouette, or the new mark.
    static void ShowTile(engine::GameObject& tile, const WeaponConfig& weapon, bool unlocked,
                         bool isNew);

    void OnPointerClick(const engine::PointerEventData& e) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void Bind();
    void InsWeaponFunc();
    engine::GameObject* NewSheet(int page, int type);
    void MakeTile(const WeaponConfig& weapon, engine::GameObject& sheet);
    void OnCurrencyChanged();
    void OnUnlockWeapon(const EventArg& id);
    void ChoosePage();
    int PageWithMostNewWeapons() const;
    void PickTile(engine::GameObject* tile);
    void ClearNewMark(engine::GameObject* tile);
    void MarkEquipped();
    void RefreshDrawDot(std::string_view button, bool ready, std::string_view adButton);
    UIWeaponMenuButtonEvent* Buttons() const;
    bool built_ = false;
    bool goldWasShown_ = false;
    engine::Ref<engine::GameObject> equippedTile_;
};

}  // namespace tw
