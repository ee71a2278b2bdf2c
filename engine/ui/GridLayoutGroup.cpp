/*
 * Places children in equal cells, filling each row before the next. CellCounts settles the columns
 * and rows that both ApplyLayout and PreferredHeight build on, and kept copies of the settings
 * reveal when a new layout is due.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) const {
    Vector2 size = rectTransform().Size();
    int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up: 7 children in 3 rows need 3 columns, while 4 get 2 columns and fill only 2
        // rows.
        columns = std::max(1, (n + count - 1) / count);
    } else {
        float step = cellSize.x + spacing.x;
        // The last column needs no gap, so one spacing is added to the width: 320 wide with cells
        // of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps float rounding from
        // losing a column that just fits.
        columns = step > 0 ? static_cast<int>(std::floor(
                                 (size.x - padding.Horizontal() + spacing.x + 0.001f) / step))
                           : 1;
        columns = std::max(1, columns);
    }
    rows = std::max(1, (n + columns - 1) / columns);
}

float GridLayoutGroup::PreferredHeight() const {
    int n = static_cast<int>(Children().size()), cols = 1, rows = 1;
    CellCounts(n, cols, rows);
    // An empty group still measures one row, since CellCounts returns at least 1.
    return padding.Vertical() + rows * cellSize.y + (rows - 1) * spacing.y;
}

void GridLayoutGroup::ApplyLayout() {
    const auto& kids = Children();
    int n = static_cast<int>(kids.size());
    if (n == 0) return;
    int cols = 1, rows = 1;
    CellCounts(n, cols, rows);
    // Only occupied columns count, so 2 children in a 5-column grid are aligned as a block of 2.
    int usedCols = std::clamp(cols, 1, n);
    float needX = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    float needY = rows * cellSize.y + (rows - 1) * spacing.y;
    float x0 = StartOffset(0, needX), y0 = StartOffset(1, needY);
    for (int i = 0; i < n; ++i) {
        int cx = i % cols, cy = i / cols;
        Place(*kids[i], x0 + cx * (cellSize.x + spacing.x), y0 + cy * (cellSize.y + spacing.y),
              cellSize.x, cellSize.y);
    }
}

bool GridLayoutGroup::SettingsChanged() const {
    // A setting compared here must also be stored in KeepSettings, or the group stays due on every
    // pass.
    return LayoutGroup::SettingsChanged() || cellSize != keptCellSize_ || spacing != keptSpacing_ ||
           constraint != keptConstraint_ || constraintCount != keptCount_;
}

void GridLayoutGroup::KeepSettings() {
    LayoutGroup::KeepSettings();
    keptCellSize_ = cellSize;
    keptSpacing_ = spacing;
    keptConstraint_ = constraint;
    keptCount_ = constraintCount;
}

}  // namespace engine
