/*
 * Builds the ranking rows once from a template, keeps them in rank order and animates the player's
 * row after a change of rank. Layout places the children by their order under itemRoot, so
 * reordering means parenting anew and then calling it. OnDefeat starts the animation, a delayed
 * call sets targetHeight, Update scrolls there, and Land slides the row in and removes the blanks,
 * whose presence marks the animation as running.
 */
#include "game/challenge/ChallengeToptenScrollView.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/challenge/ChallengeToptenManager.h"
#include "game/challenge/ChallengeToptenScrollViewItem.h"

namespace tw {

void ChallengeToptenScrollView::Awake() {
    if (!rect) rect = gameObject().GetComponent<engine::ScrollRect>();
    if (auto* tmpl = itemPrefab.Get()) tmpl->SetActive(false);
}

// Rows are made only while items is empty; later calls just refresh them, so their number does not
// follow the table. The view and its rows keep a bare pointer to owner, which must outlive them.
void ChallengeToptenScrollView::Init(ChallengeToptenManager& owner) {
    manager = &owner;
    engine::RectTransform* root = itemRoot.Get();
    if (!items.empty() || !root) {
        Refresh();
        return;
    }
    engine::GameObject* tmpl = itemPrefab.Get();
    if (!tmpl) return;
    for (std::size_t i = 0; i < owner.players.size(); ++i) {
        engine::GameObject& row = engine::Resources::Instantiate(*tmpl, &root->gameObject());
        row.SetActive(true);
        row.transform.SetLocalScale({1, 1, 1});
        auto* item = row.GetComponent<ChallengeToptenScrollViewItem>();
        if (!item) continue;
        item->manager = &owner;
        item->Refresh(static_cast<int>(i), owner.players[i]);
        items.emplace_back(item);
    }
    Layout();
    SetHeight(static_cast<int>(items.size()));
}

void ChallengeToptenScrollView::Layout() {
    engine::RectTransform* root = itemRoot.Get();
    if (!root) return;
    int slot = 0;
    for (int c = 0; c < root->gameObject().ChildCount(); ++c) {
        engine::GameObject* child = root->gameObject().GetChild(c);
        auto* r = child ? child->GetComponent<engine::RectTransform>() : nullptr;
        // Inactive children take no slot, which keeps a switched-off template or blank from
        // leaving a gap.
        if (!r || !child->ActiveSelf()) continue;
        r->SetAnchors({0.5f, 1}, {0.5f, 1});
        r->SetPivot({0.5f, 0.5f});
        // Measured from the top edge to the row's middle: slot 0 lies at -78, slot 1 at -234.
        r->SetAnchoredPosition({0, -(static_cast<float>(slot++) + 0.5f) * kRowHeight});
    }
}

void ChallengeToptenScrollView::SetHeight(int rows) {
    if (engine::RectTransform* root = itemRoot.Get()) {
        const auto size = root->SizeDelta();
        root->SetSizeDelta({size.x, static_cast<float>(rows) * kRowHeight});
    }
}

float ChallengeToptenScrollView::ContentY() const {
    const engine::RectTransform* root = itemRoot.Get();
    return root ? root->AnchoredPosition().y : 0;
}

void ChallengeToptenScrollView::SetContentY(float y) {
    if (engine::RectTransform* root = itemRoot.Get())
        root->SetAnchoredPosition({root->AnchoredPosition().x, y});
}

void ChallengeToptenScrollView::ScrollTo(int row) {
    SetContentY(static_cast<float>(std::max(0, row)) * kRowHeight);
}

void ChallengeToptenScrollView::Refresh() {
    engine::RectTransform* root = itemRoot.Get();
    if (!root || !manager) return;
    const std::size_t n = std::min(items.size(), manager->players.size());
    for (std::size_t i = 0; i < n; ++i)
        if (ChallengeToptenScrollViewItem* item = items[i].Get()) {
            // Also brings a row that was lifted out back under itemRoot, before Layout counts the
            // children.
            item->gameObject().SetParent(&root->gameObject(), false, static_cast<int>(i));
            item->gameObject().transform.SetLocalScale({1, 1, 1});
            item->Refresh(static_cast<int>(i), manager->players[i]);
        }
    Layout();
}

engine::GameObject& ChallengeToptenScrollView::MakeBlank() {
    engine::GameObject& go = engine::GameObject::Create("blank");
    go.AddComponent<engine::RectTransform>().SetSizeDelta({10, kRowHeight});
    return go;
}

void ChallengeToptenScrollView::OnDefeat() {
    engine::RectTransform* root = itemRoot.Get();
    if (!root || !manager || items.empty() || Animating()) {
        Refresh();
        return;
    }
    // The manager's table must already be in its new order, while the rows still show the last
    // Refresh: the tip marks the old place, MyIndex gives the new one.
    now_ = std::max(0, manager->MyIndex());
    old_ = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] && items[i]->IsMine()) old_ = static_cast<int>(i);
    if (old_ == now_ || now_ >= static_cast<int>(items.size())) {
        Refresh();
        return;
    }
    if (engine::ScrollRect* s = rect.Get()) {
        s->StopMovement();
        s->vertical = false;
    }
    blank1 = &MakeBlank();
    blank2 = &MakeBlank();
    engine::GameObject& content = root->gameObject();
    // The rows leave the content and return in rank order with the blanks among them. Of fifteen
    // rows, old_ 9 and now_ 4 give rows 0 to 3, blank2, rows 4 to 9, blank1, rows 10 to 14.
    for (auto& item : items)
        if (item) item->gameObject().SetParent(nullptr, false);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (static_cast<int>(i) == now_) blank2->SetParent(&content, false);
        if (ChallengeToptenScrollViewItem* item = items[i].Get()) {
            item->gameObject().SetParent(&content, false);
            item->gameObject().transform.SetLocalScale({1, 1, 1});
            item->Refresh(static_cast<int>(i), manager->players[i]);
        }
        if (static_cast<int>(i) == old_) blank1->SetParent(&content, false);
    }
    Layout();
    SetHeight(static_cast<int>(items.size()) + 1);
    // Puts the old place in view with up to four rows above it: old_ 9 gives y 780.
    SetContentY(static_cast<float>(std::max(0, old_ - 4)) * kRowHeight);
    engine::GameObject& mine = items[static_cast<std::size_t>(now_)]->gameObject();
    // Read after Layout and SetContentY, since both move the rows. The row at now_ already shows
    // the player's new data; it starts from the old place, outside the content, so that scrolling
    // does not carry it along.
    const engine::Vector3 from =
        items[static_cast<std::size_t>(old_)]->gameObject().transform.Position();
    mine.SetParent(gameObject().Parent(), true);
    mine.transform.SetPosition(from);
    engine::Tweens::Move(mine, from + engine::Vector3(1, 1, 0), 0.5f).SetDelay(0.5f);
    // The lift ends after 1 s (0.5 delay, 0.5 move) and the scroll starts at 1.2 s. The view may
    // be gone by then, so the call tests a Ref instead of using this.
    engine::Ref<ChallengeToptenScrollView> self(this);
    const float target = static_cast<float>(std::max(0, now_ - 2)) * kRowHeight;
    engine::Tweens::DelayedCall(1.2f, [self, target] {
        if (auto* v = self.Get()) v->targetHeight = target;
    });
}

void ChallengeToptenScrollView::Update() {
    if (targetHeight < 0) return;
    // Steps toward the top by 10 per Update: from 780 to a target of 312 the 47th call would reach
    // 310, so it sets 312 and lands. A target further down the list is set at once.
    const float y = ContentY() - kScrollStep;
    if (y > targetHeight) {
        SetContentY(y);
        return;
    }
    SetContentY(targetHeight);
    targetHeight = -1;
    Land();
}

void ChallengeToptenScrollView::Land() {
    if (now_ >= static_cast<int>(items.size()) || !items[static_cast<std::size_t>(now_)] || !blank2)
        return;
    engine::GameObject& mine = items[static_cast<std::size_t>(now_)]->gameObject();
    engine::Ref<ChallengeToptenScrollView> self(this);
    // The position of blank2 is read only now that the scroll has stopped, since scrolling moves
    // it with the content.
    engine::Tweens::Move(mine, blank2->transform.Position(), 0.5f)
        .SetDelay(0.5f)
        .OnComplete([self] {
            ChallengeToptenScrollView* v = self.Get();
            if (!v) return;
            // Switched off before Destroy so that the Layout inside Refresh skips them even if
            // they are still attached. The Reset calls make Animating false again.
            for (auto* blank : {v->blank1.Get(), v->blank2.Get()})
                if (blank) {
                    blank->SetActive(false);
                    engine::Runtime::Current().Destroy(blank);
                }
            v->blank1.Reset();
            v->blank2.Reset();
            v->Refresh();
            v->SetHeight(static_cast<int>(v->items.size()));
            if (engine::ScrollRect* s = v->rect.Get()) s->vertical = true;
        });
}

}  // namespace tw
