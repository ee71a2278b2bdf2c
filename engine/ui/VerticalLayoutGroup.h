#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Stacks the children from the top down in sibling order, spacing between them; each keeps
// its own height, and its width too unless the group controls widths.
class VerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlWidth = false;  // stretch each child to the inner width

    void ApplyLayout() override;
    // Padding plus the children's heights and the spacing between them.
    float PreferredHeight() const;

  protected:
    bool SettingsChanged() const override;
    void KeepSettings() override;

  private:
    float keptSpacing_ = 0;
    bool keptControlWidth_ = false;
};

}  // namespace engine
