#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Lays the children out in cells of one size, row by row from the top left; the number of
// columns comes from the width, or is fixed (columns or rows) by a constraint.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void ApplyLayout() override;
    // Columns and rows for n children under the current size and constraint.
    void CellCounts(int n, int& columns, int& rows) const;
    // Padding plus the rows' heights and spacing.
    float PreferredHeight() const;

  protected:
    bool SettingsChanged() const override;
    void KeepSettings() override;

  private:
    Vector2 keptCellSize_, keptSpacing_;
    Constraint keptConstraint_ = Constraint::Flexible;
    int keptCount_ = 0;
};

}  // namespace engine
