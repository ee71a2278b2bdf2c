/*
 * Pages the weapon sheets one at a time as the player swipes, and keeps the button panel, page dot
 * and type title in step with the page. The drag hooks set in Awake feed BeginDrag and EndDrag;
 * EndDrag picks the page and a target scrollbar value, and Update eases towards it while snapping_
 * is set. Tiles outside the view are scaled to zero during drags and snaps.
 */
#include "game/rewards/UIWeaponScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/Global.h"
#include "game/app/LangManager.h"
#include "game/data/ConfigManager.h"
#include "game/rewards/UIWeaponMenuButtonEvent.h"
#include "game/rewards/WeaponShop.h"

namespace tw {
namespace {

constexpr float kSnapRate = 10;
constexpr float kSnapDone = 0.005f;
constexpr float kHideDelay = 0.8f;

}  // namespace

UIWeaponMenuButtonEvent* UIWeaponScrollView::Buttons() const {
    for (engine::GameObject* up = gameObject().Parent(); up; up = up->Parent())
        if (auto* b = up->GetComponent<UIWeaponMenuButtonEvent>()) return b;
    return nullptr;
}

void UIWeaponScrollView::Awake() {
    if (!scrollRect.Get()) scrollRect = gameObject().GetComponent<engine::ScrollRect>();
    engine::ScrollRect* rect = scrollRect.Get();
    if (!rect) return;
    if (!sb.Get()) sb = rect->horizontalScrollbar;
    engine::Ref<UIWeaponScrollView> self(this);
    rect->onBeginDrag = [self](const engine::PointerEventData&) {
        if (UIWeaponScrollView* s = self.Get()) s->BeginDrag();
    };
    rect->onDrag = [self](const engine::PointerEventData&) {
        if (UIWeaponScrollView* s = self.Get()) s->HideOffScreenTiles();
    };
    rect->onEndDrag = [self](const engine::PointerEventData&) {
        if (UIWeaponScrollView* s = self.Get()) s->EndDrag();
    };
}

void UIWeaponScrollView::OnEnable() {
    ShowButtons(Page(), true);
    StartRoutine(HideLater());
}

void UIWeaponScrollView::OnDisable() {
    ShowButtons(Page(), false);
    snapping_ = false;
}

engine::Routine UIWeaponScrollView::HideLater() {
    // In a 17-tile sheet tile 15 finishes its pop-in last, after 0.5 s of delay and 0.3 s of
    // growth, which this wait covers. HideOffScreenTiles sets scales outright and would clash with
    // tweens still running.
    co_await engine::WaitSeconds{kHideDelay};
    HideOffScreenTiles();
}

float UIWeaponScrollView::Value() const {
    engine::Scrollbar* bar = sb.Get();
    return bar ? bar->Value() : 0.f;
}

void UIWeaponScrollView::SetValue(float value) {
    if (engine::Scrollbar* bar = sb.Get()) bar->SetValue(value);
}

void UIWeaponScrollView::ShowButtons(int page, bool on) {
    if (page < 0 || page >= static_cast<int>(BtnList.size())) return;
    if (engine::GameObject* go = BtnList[static_cast<std::size_t>(page)].Get()) go->SetActive(on);
}

void UIWeaponScrollView::SetDot(int page, bool current) {
    if (page < 0 || page >= static_cast<int>(images.size())) return;
    if (engine::UIImage* dot = images[static_cast<std::size_t>(page)].Get())
        dot->sprite = current ? "whitedot0" : "whitedot1";
}

void UIWeaponScrollView::JumpTo(int index) {
    // Cancels a running snap so that Update can't pull the view on to the old target.
    snapping_ = false;
    for (int p = 0; p < static_cast<int>(BtnList.size()); ++p) ShowButtons(p, p == index);
    for (int p = 0; p < static_cast<int>(images.size()); ++p) SetDot(p, p == index);
    time = static_cast<float>(index);
    TypeNameCut();
}

void UIWeaponScrollView::TypeNameCut() {
    engine::Text* title = typeNameText.Get();
    ConfigManager* cm = WeaponShop::Config();
    if (!title || !cm) return;
    for (const auto& [id, catalog] : cm->weaponCatalogConfigs) {
        // Catalogue orders count from 1, so page 0 matches order 1. Without a match the title
        // keeps its text.
        if (catalog.order != Page() + 1) continue;
        LangManager* lang = Global::Exists() ? Global::Singleton().langManager.get() : nullptr;
        title->text = lang ? lang->GetTranslation(catalog.desc) : catalog.desc;
        return;
    }
}

void UIWeaponScrollView::BeginDrag() {
    beginValue = Value();
    snapping_ = false;
}

// One swipe moves one page at most, whatever its length, and the clamp stops it at the first and
// last page. A move of kMinDrag or less puts the scrollbar back where the drag began.
void UIWeaponScrollView::EndDrag() {
    endValue = Value();
    const float moved = endValue - beginValue;
    if (std::fabs(moved) > kMinDrag) {
        // The old page's dot and buttons must go off before time changes, since Page() then gives
        // the new page.
        SetDot(Page(), false);
        ShowButtons(Page(), false);
        const int step = moved > 0 ? 1 : -1;
        time = static_cast<float>(std::clamp(Page() + step, 0, kPages - 1));
        SetDot(Page(), true);
        target_ = std::clamp(time * dimensions, 0.f, 1.f);
        snapping_ = true;
        ShowButtons(Page(), true);
        if (UIWeaponMenuButtonEvent* b = Buttons()) b->RefreshVideoCount(Page());
    } else {
        SetValue(beginValue);
    }
    TypeNameCut();
}

void UIWeaponScrollView::Update() {
    if (!snapping_) return;
    HideOffScreenTiles();
    const float dt = static_cast<float>(engine::Runtime::Current().DeltaTime());
    const float value = Value();
    // Covers a share of the remaining distance each frame: at dt 0.02 a fifth of it, so going from
    // 0 to 0.5 the first step lands on 0.1. The cap of 1 keeps a frame longer than 0.1 s from
    // overshooting.
    const float next = value + (target_ - value) * std::min(1.f, dt * kSnapRate);
    if (std::fabs(next - target_) < kSnapDone) {
        SetValue(target_);
        snapping_ = false;
        TypeNameCut();
        HideOffScreenTiles();
        return;
    }
    SetValue(next);
}

void UIWeaponScrollView::HideOffScreenTiles() {
    engine::ScrollRect* rect = scrollRect.Get();
    engine::Camera* cam = engine::Camera::main();
    engine::RectTransform* content = rect ? rect->content.Get() : nullptr;
    if (!cam || !content) return;
    engine::GameObject& sheets = content->gameObject();
    for (int s = 0; s < sheets.ChildCount(); ++s) {
        engine::GameObject* sheet = sheets.GetChild(s);
        // Sheets with a 7 anywhere in their name are skipped and keep their tiles' scale.
        if (sheet->name.find('7') != std::string::npos) continue;
        for (int t = 0; t < sheet->ChildCount(); ++t) {
            engine::GameObject* tile = sheet->GetChild(t);
            const float x = cam->WorldToViewport(tile->transform.Position()).x;
            // Viewport x runs from 0 to 1, so a tile is hidden once its position is more than 5%
            // past either edge. Its own scale doesn't move that position, so a later call can
            // bring it back.
            const float scale = x > 1.05f || x < -0.05f ? 0.f : 1.f;
            tile->transform.SetLocalScale({scale, scale, 1});
        }
    }
}

}  // namespace tw
