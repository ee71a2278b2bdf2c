#pragma once

#include <string>

namespace engine {

// What the keyboard produced in one frame for a focused input field.
struct TextInputFrame {
    std::string typed;    // UTF-8 text entered
    int backspaces = 0;   // characters erased before the cursor
    bool submit = false;  // Enter / Done
    bool cancel = false;  // Escape / Back
};

}  // namespace engine
