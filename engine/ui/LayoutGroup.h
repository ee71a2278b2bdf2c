#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectOffset.h"

namespace engine {

class RectTransform;
class UIModule;

// Base of the groups that place their active children (in sibling order) inside the
// rectangle of their object; the layout pass runs a group when something it depends on
// changed: its size, its settings, or its children (added, removed, reordered, shown, hidden,
// resized). One group per object.
class LayoutGroup : public Component {
  public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    ~LayoutGroup() override;

    RectOffset padding;
    Alignment childAlignment = Alignment::UpperLeft;

    // Places the children now.
    virtual void ApplyLayout() = 0;

    // Makes the next layout pass place the children (changes to the settings are seen by
    // themselves; this is for anything else a subclass reads).
    void SetLayoutDirty() {
        if (!applying_) dirty_ = true;
    }
    // Whether the next layout pass places the children.
    bool LayoutDue() const { return dirty_ || SettingsChanged(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChildrenChanged() override { SetLayoutDirty(); }

  protected:
    RectTransform& rectTransform() const;
    // The active children that have rectangles, in sibling order (kept room, refilled).
    const std::vector<RectTransform*>& Children() const;
    // Where a block of the given size starts along an axis (0 = x from the left edge, 1 = y
    // down from the top edge), padding and alignment applied.
    float StartOffset(int axis, float requiredSize) const;
    // Puts a child's top-left corner at (x, y) from the group's top-left corner, with a size.
    static void Place(RectTransform& child, float x, float yDown, float width, float height);

    // Whether the public settings differ from those of the last layout; keeping them. A
    // subclass with settings of its own extends both.
    virtual bool SettingsChanged() const;
    virtual void KeepSettings();

  private:
    friend class UIModule;
    // Places the children and clears the marks (the layout pass).
    void RunLayout();

    mutable std::vector<RectTransform*> children_;
    RectTransform* rect_ = nullptr;  // whose group this is, while shown
    bool dirty_ = true;
    bool applying_ = false;
    bool registered_ = false;
    RectOffset keptPadding_;
    Alignment keptAlignment_ = Alignment::UpperLeft;
};

}  // namespace engine
