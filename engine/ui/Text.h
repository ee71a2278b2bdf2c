#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A text label inside its rectangle: font size in reference units, nine alignments, word
// wrap at the rectangle's width (or one line per paragraph when overflowing), and an optional
// dark outline baked with the fill into one picture.
class Text : public Graphic {
  public:
    enum class Anchor {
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

    Text();

    std::string text;
    int fontSize = 40;
    Anchor alignment = Anchor::UpperLeft;
    bool wrap = true;  // false: lines run past the rectangle's width
    float lineSpacing = 1;
    bool bold = false;  // thickens the strokes with a second copy
    bool outline = false;
    Color outlineColor = Color(0.12f, 0.06f, 0.02f, 1);
    float outlineWidth = 3;  // reference units

    struct Line {
        std::string text;
        float width = 0;
    };
    // The lines as drawn: wrapped at the rectangle's width when wrap is on.
    std::span<const Line> LayoutLines() const;
    // Lines of text broken to fit maxWidth (words stay whole unless one alone is too wide).
    std::vector<Line> WrapLines(float maxWidth) const;
    // Width of the widest paragraph unwrapped, and the height of the wrapped block.
    float PreferredWidth() const;
    float PreferredHeight() const;
    float LineHeight() const;

    void DrawUI(RenderContext& ctx, const UIDrawState& state) override;

  private:
    float Measure(std::string_view s) const;
    // Wraps into out from line `count` on, reusing the room of the lines already there.
    void WrapInto(float maxWidth, std::vector<Line>& out, size_t& count) const;

    // The last layout, reused while text, size and width stay the same (drawn every frame).
    struct LayoutCache {
        std::string text;
        float width = -1;
        int fontSize = 0;
        bool wrap = false, bold = false;
        Anchor alignment = Anchor::UpperLeft;
        std::vector<Line> lines;  // the first count are the layout
        std::size_t count = 0;
    };
    mutable LayoutCache cache_;
    mutable std::vector<Line> balance_;  // trial wraps of a centred caption
};

}  // namespace engine
