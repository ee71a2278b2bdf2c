#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/PointerFrame.h"
#include "engine/input/Touch.h"

namespace engine {

// Touches, keys and typed text of one runtime, as they stand in the current frame.
//
// The platform shell (InputSubsystem), the script player and tests feed events between
// frames; at the start of each frame (the Input phase) the queued events are applied in
// order and the "this frame" edges are rebuilt. The mouse is one finger; the primary pointer
// is the first finger down (when it lifts, another finger still down takes over without a
// new press). Keys are lower-case names: "escape", "f11", "0"–"9", "a"–"z", "back", "enter",
// "backspace", "space", "left"...
class Input : public RuntimeModule {
  public:
    static constexpr int kMouseId = -1;

    explicit Input(Runtime& runtime);
    ~Input() override;
    // The current runtime's input (made on first use).
    static Input& Get();

    // Feeding, between frames. Positions are screen pixels, origin top left.
    void PointerDown(int id, Vector2 position);
    void PointerMove(int id, Vector2 position);
    void PointerUp(int id, Vector2 position);
    // Lifts every finger and key (focus lost).
    void ReleaseAll();
    void KeyDown(std::string_view name);
    void KeyUp(std::string_view name);
    void Text(std::string_view utf8);

    // Applies the queued events for a new frame (the Input phase hook calls it).
    void BeginFrame();

    // The primary pointer.
    const PointerFrame& Pointer() const { return pointer_; }
    bool PressedThisFrame() const { return pointer_.pressed; }
    bool ReleasedThisFrame() const { return pointer_.released; }
    bool PointerHeld() const { return pointer_.held; }
    Vector2 PointerPosition() const { return pointer_.position; }
    // Where the primary press of this frame went down (valid when PressedThisFrame()).
    Vector2 PressPosition() const { return pressPosition_; }

    // Every finger of this frame, those lifted this frame included (phase Ended).
    const std::vector<Touch>& Touches() const { return touches_; }
    // Fingers down at the end of this frame.
    int TouchCount() const;
    bool AnyTouchDown() const { return TouchCount() > 0; }

    bool GetKeyDown(std::string_view name) const;
    bool GetKey(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;

    // Text typed this frame (UTF-8), Backspace presses, Enter and Escape/Back.
    const std::string& TypedText() const { return typed_; }
    int Backspaces() const { return backspaces_; }
    bool Submitted() const { return submitted_; }
    bool Cancelled() const { return cancelled_; }

    // Platform text entry (on-screen keyboard, IME): the shell installs the switch.
    void SetTextInputBackend(std::function<void(bool on)> toggle) {
        textToggle_ = std::move(toggle);
    }
    void SetTextInputActive(bool on);
    bool TextInputActive() const { return textActive_; }

  private:
    struct Event {
        enum class Kind { Down, Move, Up, KeyDown, KeyUp, Text, ReleaseAll } kind;
        int id = 0;
        Vector2 position;
        std::string text;
    };
    Touch* FindTouch(int id);
    void Apply(const Event& e);
    static bool Has(const std::vector<std::string>& v, std::string_view name);

    Runtime& runtime_;
    int hook_ = 0;
    std::vector<Event> queue_;
    std::vector<Touch> touches_;
    int primary_ = 0;
    bool hasPrimary_ = false;
    PointerFrame pointer_;
    Vector2 pressPosition_;
    std::vector<std::string> held_, down_, up_;
    std::string typed_;
    int backspaces_ = 0;
    bool submitted_ = false, cancelled_ = false;
    std::function<void(bool)> textToggle_;
    bool textActive_ = false;
};

}  // namespace engine
