#pragma once

namespace engine {

// The size of the screen in pixels, as drawn (the window's drawable or the headless target).
// Set by the render device; 1080×1920 until one exists.
class Screen {
  public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace engine
