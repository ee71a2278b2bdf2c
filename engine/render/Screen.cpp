/*
 * Keeps one screen size for the whole program, which SetSize overwrites and the getters return.
 */
#include "engine/render/Screen.h"

namespace engine {

namespace {
int gWidth = 1080, gHeight = 1920;
}

int Screen::width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}
void Screen::SetSize(int width, int height) {
    gWidth = width;
    gHeight = height;
}

}  // namespace engine
