/*
 * Places children in a column and reports the height the column needs; the kept copies of the
 * settings let a changed field be noticed by comparison.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine {

float VerticalLayoutGroup::PreferredHeight() const {
    const auto& kids = Children();
    float h = padding.Vertical();
    // The first child gets no spacing before it: three children of height 10 with spacing 5 add 40
    // to the padding.
    for (size_t i = 0; i < kids.size(); ++i) h += kids[i]->Height() + (i ? spacing : 0);
    return h;
}

void VerticalLayoutGroup::ApplyLayout() {
    const auto& kids = Children();
    if (kids.empty()) return;
    float inner = rectTransform().Width() - padding.Horizontal();
    float total = 0;
    for (size_t i = 0; i < kids.size(); ++i) total += kids[i]->Height() + (i ? spacing : 0);
    float y = StartOffset(1, total);
    for (RectTransform* k : kids) {
        float w = childControlWidth ? inner : k->Width();
        float h = k->Height();
        int col = static_cast<int>(childAlignment) % 3;
        // Column 0, 1 or 2 puts none, half or all of the free width on the left: inner 200, w 100,
        // col 1 adds 50.
        float x = padding.left + (inner - w) * col * 0.5f;
        Place(*k, x, y, w, h);
        y += h + spacing;
    }
}

bool VerticalLayoutGroup::SettingsChanged() const {
    return LayoutGroup::SettingsChanged() || spacing != keptSpacing_ ||
           childControlWidth != keptControlWidth_;
}

void VerticalLayoutGroup::KeepSettings() {
    LayoutGroup::KeepSettings();
    keptSpacing_ = spacing;
    keptControlWidth_ = childControlWidth;
}

}  // namespace engine
