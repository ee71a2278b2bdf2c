/*
 * Lists the tiers a level brought and pays them together with one press. The data belongs to the
 * achievement panel: Board finds it through UIPanelSwitch, and its Groups supplies the reported
 * list and does the paying. OnEnable clears the kept rows and has Row and DrawRow fill as many as
 * are needed; GetTheGameNewAchimet collects once and then picks the next panel from
 * preSwitchMenuName.
 */
#include "game/rewards/UINewAchimentMenu.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/app/AudioManager.h"
#include "game/app/Managers.h"
#include "game/rewards/AchievementTitle.h"
#include "game/rewards/UIAchimentMenuButtonEvent.h"
#include "game/screens/UIGoldPanel.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UITool.h"

namespace tw {
namespace {

void SetText(engine::GameObject& row, const char* path, const std::string& text) {
    engine::GameObject* go = row.Find(path);
    if (auto* t = go ? go->GetComponent<engine::Text>() : nullptr) t->text = text;
}

}  // namespace

UIAchimentMenuButtonEvent* UINewAchimentMenu::Board() {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    return ps ? dynamic_cast<UIAchimentMenuButtonEvent*>(ps->Achievements()) : nullptr;
}

// Rows are kept between showings and made only when short. A new one is appended, so callers must
// ask for k in rising order from 0: with two rows kept, Row(2) makes the third. Null without a
// template or content.
engine::GameObject* UINewAchimentMenu::Row(size_t k) {
    if (k < rows.size()) return rows[k].Get();
    engine::GameObject* tmpl = newAchimentObj.Get();
    engine::RectTransform* content = newAchimentMenuContent.Get();
    if (!tmpl || !content) return nullptr;
    engine::GameObject& row = engine::Resources::Instantiate(*tmpl, &content->gameObject());
    rows.emplace_back(&row);
    return &row;
}

void UINewAchimentMenu::DrawRow(engine::GameObject& row, int group, size_t k) {
    AchievementGroups* groups = Board()->Groups();
    const AchievementConfig* tier = groups->Reported(group);
    row.SetActive(tier != nullptr);
    if (!tier) return;
    const int count = groups->Count(*tier);
    SetText(row, "GetImage/BonusText", "+" + std::to_string(tier->diamond));
    if (engine::GameObject* bar = row.Find("Image/CompletedSlider"))
        if (auto* slider = bar->GetComponent<engine::Slider>()) {
            // At least 1, so a target of 0 still gives the slider a range.
            slider->SetMaxValue(static_cast<float>(std::max(1, tier->target)));
            slider->SetValueWithoutNotify(static_cast<float>(count));
        }
    if (engine::GameObject* schedule = row.Find("Image/ScheduleText");
        schedule && schedule->ChildCount() >= 2) {
        if (auto* t = schedule->GetChild(0)->GetComponent<engine::Text>())
            t->text = std::to_string(count);
        if (auto* t = schedule->GetChild(1)->GetComponent<engine::Text>())
            t->text = "/" + std::to_string(tier->target);
    }
    if (engine::GameObject* icon = row.Find("IconImage"))
        AchievementTitle::Show(*icon, *tier, false);
    engine::Tweens::Scale(row, 1, 0.5f)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(0.3f + 0.05f * static_cast<float>(k));
}

void UINewAchimentMenu::OnEnable() {
    collected_ = false;
    // This showing may need fewer rows than the last, so the kept ones are stopped and hidden
    // first.
    for (auto& r : rows)
        if (engine::GameObject* row = r.Get()) {
            engine::Tweens::Kill(row->transform);
            row->transform.SetLocalScale({0, 0, 0});
            row->SetActive(false);
        }
    UIAchimentMenuButtonEvent* board = Board();
    AchievementGroups* groups = board ? board->Groups() : nullptr;
    if (!groups) return;
    const std::vector<int> reported = groups->ShowTheGameAchimentList;
    for (size_t k = 0; k < reported.size(); ++k)
        if (engine::GameObject* row = Row(k)) {
            row->transform.SetLocalScale({0, 0, 0});
            DrawRow(*row, reported[k], k);
        }
    if (UIPanelSwitch* ps = UIPanelSwitch::instan.Get())
        if (engine::GameObject* gold = ps->goldObj.Get()) gold->SetActive(true);
}

void UINewAchimentMenu::OnDisable() {
    if (UIPanelSwitch* ps = UIPanelSwitch::instan.Get())
        if (engine::GameObject* gold = ps->goldObj.Get()) gold->SetActive(false);
}

void UINewAchimentMenu::GetTheGameNewAchimet() {
    // One collection per showing, however often the button is pressed during the fade.
    if (collected_) return;
    collected_ = true;
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    UIAchimentMenuButtonEvent* board = Board();
    if (AchievementGroups* groups = board ? board->Groups() : nullptr) {
        const int paid = groups->CollectReported();
        engine::GameObject* gold = ps ? ps->goldObj.Get() : nullptr;
        if (auto* panel = gold ? gold->GetComponent<UIGoldPanel>() : nullptr; panel && paid > 0)
            if (engine::GameObject* btn = gameObject().Find("GetButton"))
                panel->DiamondProdution(paid, btn->transform.Position());
        board->ShowWornTitle();
    }
    if (AudioManager* a = Managers::Audio()) a->PlaySFX(AUDIO_SFX::CLICK);
    if (!ps) return;
    // An empty name or ContinuedLifeMenuPanel leads to the defeat screen; another name, such as
    // the juice wheel's, leads to the game menu. The choice is made before the name is cleared
    // below, as from refers to that very string.
    const std::string& from = ps->preSwitchMenuName;
    const std::string& next = from.empty() || from == UITool::ContinuedLifeMenuPanel
                                  ? UITool::DefeatedMenuPanel
                                  : UITool::GameMenuPanel;
    ps->PanelSwitch(UITool::NewAchimentShowPanel, next, UIAnEnum::fade);
    ps->preSwitchMenuName.clear();
}

}  // namespace tw
