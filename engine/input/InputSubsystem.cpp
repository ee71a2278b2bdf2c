/*
 * Turns SDL events into calls on the runtime's Input and, when a script was loaded, lets the
 * script player feed the same Input before each frame. Init must run first, because it sets the
 * Input pointer that HandleEvent and BeginFrame check before doing anything. Mouse and finger
 * positions are both converted to Screen pixels, so later code sees one coordinate space. Key
 * codes go through KeyName for presses and releases alike, which keeps the two names matched.
 */
#include "engine/input/InputSubsystem.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Application.h"
#include "engine/render/Screen.h"

namespace engine {

// Returns false only when a script was named but could not be loaded; the run is then already
// stopped with code 2. scripted_ is set after a successful load, so until then BeginFrame leaves
// the player alone.
bool InputSubsystem::Init(Application& app) {
    app_ = &app;
    input_ = &app.GetRuntime().Module<Input>();
    // SDL starts with text entry on; ours follows the focused input field.
    if (!app.Headless()) SDL_StopTextInput();
    input_->SetTextInputBackend([](bool on) {
        if (on)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    });
    const std::string& script = app.Options().script;
    if (script.empty()) return true;
    std::string error;
    if (!player_.Load(script, error)) {
        // A command-line fault, reported like the shell's own.
        std::fprintf(stderr, "%s\n", error.c_str());
        app.Stop(2);
        return false;
    }
    scripted_ = true;
    Log::Write("Input: playing ", player_.Events().size(), " scripted events from ", script);
    return true;
}

// With the pointer cleared, events or frames that still arrive return early instead of reaching
// Input.
void InputSubsystem::Shutdown() {
    input_ = nullptr;
}

// Both Enter keys share one name, and the listed keys get fixed names. The rest take SDL's own
// name in lower case, so "F11" becomes "f11"; a key SDL has no name for gives an empty string.
std::string InputSubsystem::KeyName(int sdlKeycode) {
    switch (sdlKeycode) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "enter";
        case SDLK_AC_BACK:
            return "back";
        case SDLK_ESCAPE:
            return "escape";
        case SDLK_BACKSPACE:
            return "backspace";
        case SDLK_SPACE:
            return "space";
        default:
            break;
    }
    std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(sdlKeycode));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

void InputSubsystem::HandleEvent(const SDL_Event& e) {
    if (!input_) return;
    // Mouse events come in window points; the screen is in drawable pixels.
    auto mouse = [this](int x, int y) {
        // The scale stays 1 without a window or with a zero-sized one, which also avoids dividing
        // by zero. For a 400-point-wide window on an 800-pixel screen, sx is 2 and x = 100 becomes
        // 200.
        float sx = 1, sy = 1;
        if (app_ && app_->Window()) {
            int w = 0, h = 0;
            SDL_GetWindowSize(app_->Window(), &w, &h);
            if (w > 0 && h > 0) {
                sx = static_cast<float>(Screen::width()) / static_cast<float>(w);
                sy = static_cast<float>(Screen::height()) / static_cast<float>(h);
            }
        }
        return Vector2{static_cast<float>(x) * sx, static_cast<float>(y) * sy};
    };
    // SDL reports finger positions as fractions of the window, so 0.5 on a 1080-pixel-wide screen
    // becomes 540.
    auto finger = [](float x, float y) {
        return Vector2{x * static_cast<float>(Screen::width()),
                       y * static_cast<float>(Screen::height())};
    };
    // The mask keeps the low 30 bits, so the result is never negative and cannot collide with
    // kMouseId (-1).
    auto fingerId = [](SDL_FingerID id) { return static_cast<int>(id & 0x3fffffff); };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; the finger events speak for them.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input_->PointerDown(Input::kMouseId, mouse(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input_->PointerUp(Input::kMouseId, mouse(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input_->PointerMove(Input::kMouseId, mouse(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
            // SDL can also present the mouse as a touch device; those copies are skipped because
            // the mouse cases already report them.
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
                input_->PointerDown(fingerId(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
                input_->PointerMove(fingerId(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
                input_->PointerUp(fingerId(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_KEYDOWN: {
            std::string name = KeyName(e.key.keysym.sym);
            // Held keys repeat; only erasing text wants the repeats.
            if (!e.key.repeat || name == "backspace") input_->KeyDown(name);
            break;
        }
        case SDL_KEYUP:
            input_->KeyUp(KeyName(e.key.keysym.sym));
            break;
        case SDL_TEXTINPUT:
            input_->Text(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            // Releases that happen while another window has the focus may not be delivered here,
            // which would leave keys or fingers held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_->ReleaseAll();
            break;
        default:
            break;
    }
}

void InputSubsystem::BeginFrame(double deltaSeconds) {
    if (!scripted_ || !input_ || !app_) return;
    // The time the coming frame will reach, so an event falling inside this step plays now and not
    // one frame late.
    double frameTime = app_->GetRuntime().GameTime() + deltaSeconds;
    player_.Advance(frameTime, Screen::width(), Screen::height(), *input_);
}

}  // namespace engine
