#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"

namespace engine {

class RenderDevice;

// Draws flat shapes and text into an offscreen picture of a given size with the engine's own
// renderer and writes it as PNG: charts and reports made by the program itself, headless.
// Coordinates are pixels, origin top left.
class Painter {
  public:
    enum class Align { Left, Centre, Right };

    // Check Ready(): false when no offscreen renderer could be made (logged).
    Painter(int width, int height);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    bool Ready() const { return device_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    void Clear(const Color& color);
    void FillRect(float x, float y, float w, float h, const Color& color);
    // A straight stroke of the given thickness with square ends.
    void Line(float x0, float y0, float x1, float y1, float thickness, const Color& color);
    void Disc(float x, float y, float radius, const Color& color);
    // One line of text, its top at y, placed by align around x; false when no font is found.
    bool Text(float x, float y, const std::string& text, int pixelSize, const Color& color,
              Align align = Align::Left);
    // A line of text turned a quarter anticlockwise (an axis title), centred on (x, y).
    bool TextUp(float x, float y, const std::string& text, int pixelSize, const Color& color);

    bool SavePng(const std::string& path) const;

  private:
    bool DrawText(float x, float y, const std::string& text, int pixelSize, const Color& color,
                  Align align, double angle);
    std::unique_ptr<RenderDevice> device_;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
