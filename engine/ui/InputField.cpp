/*
 * Edits one line of UTF-8 text while the field has focus. ActivateInputField starts text entry
 * with UIModule, Update applies each frame's typing, and EndEdit stops it and calls the
 * end-of-edit handlers. SetText and typing both go through Apply, which enforces the limit,
 * refreshes the label and tells the value listeners.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIModule.h"

namespace engine {
namespace {

size_t CountChars(const std::string& s) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte character
    // counts once.
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void EraseLastChar(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        // Continuation bytes come off first; the loop ends once the lead byte is gone, so no
        // partial character remains.
        if ((c & 0xC0) != 0x80) break;
    }
}

}  // namespace

void InputField::SetText(const std::string& text) {
    Apply(text, true);
}

void InputField::Apply(const std::string& text, bool notify) {
    std::string t = text;
    if (characterLimit > 0)
        while (CountChars(t) > static_cast<size_t>(characterLimit)) EraseLastChar(t);
    // Unchanged text calls no listener, so a listener may set the same text again without looping.
    if (t == text_) {
        RefreshLabel();
        return;
    }
    text_ = std::move(t);
    RefreshLabel();
    if (!notify) return;
    // A listener may destroy this field or change the list, so the loop runs on a copy and checks
    // self after each call.
    Ref<Component> self(this);
    auto copy = listeners_;
    for (auto& l : copy) {
        if (!l.endEdit) l.fn(text_);
        if (!self) return;
    }
}

void InputField::SetEditable(bool editable) {
    readOnly = !editable;
    if (readOnly && focused_) EndEdit();
}

int InputField::AddEndEditListener(std::function<void(const std::string&)> fn) {
    listeners_.push_back({nextId_, true, std::move(fn)});
    return nextId_++;
}

int InputField::AddValueChangedListener(std::function<void(const std::string&)> fn) {
    listeners_.push_back({nextId_, false, std::move(fn)});
    return nextId_++;
}

void InputField::RemoveListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const Listener& l) { return l.id == id; }),
                     listeners_.end());
}

void InputField::RefreshLabel() {
    if (auto* t = textComponent.Get()) t->text = text_;
    if (auto* p = placeholder.Get()) p->SetEnabled(text_.empty() && !focused_);
}

void InputField::ActivateInputField() {
    // One press can arrive here twice, through OnSelect and then OnPointerDown; the focused_ test
    // makes the second do nothing.
    if (focused_ || readOnly || !IsActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    UIModule::Get().BeginTextInput(this);
    RefreshLabel();
}

void InputField::DeactivateInputField() {
    if (focused_) EndEdit();
}

void InputField::EndEdit() {
    // Cleared before any handler runs, so a handler that deactivates the field doesn't end the
    // edit again.
    focused_ = false;
    UIModule::Get().EndTextInput(this);
    RefreshLabel();
    Ref<Component> self(this);
    Ref<GameObject> sender(&gameObject());
    // The text is filled in on a copy, so unset arguments in onEndEdit stay unset for the next
    // edit.
    auto bindings = onEndEdit;
    for (auto& b : bindings) {
        // Handlers that take a text get the edited one unless the data fixed an argument.
        if (b.argument.empty()) b.argument = text_;
        b.Invoke(sender.Get());
        if (!self) return;
    }
    auto copy = listeners_;
    for (auto& l : copy) {
        if (l.endEdit) l.fn(text_);
        if (!self) return;
    }
}

void InputField::OnSelect() {
    ActivateInputField();
}

void InputField::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    ActivateInputField();  // also when it was selected already
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    RefreshLabel();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Focus is dropped without EndEdit, so disabling calls no end-of-edit handlers.
    if (focused_) {
        focused_ = false;
        if (auto* m = Runtime::Current().FindModule<UIModule>()) m->EndTextInput(this);
    }
}

void InputField::Update() {
    if (!focused_) return;
    TextInputFrame in = UIModule::Get().TakeTextInput(this);
    std::string t = text_;
    for (int i = 0; i < in.backspaces; ++i) EraseLastChar(t);
    // One line: line breaks typed or pasted end nothing and are dropped.
    for (char c : in.typed)
        if (c != '\n' && c != '\r') t += c;
    Apply(t, true);
    // A value listener may already have ended the edit.
    if (!focused_) return;
    if (in.submit || in.cancel) {
        Ref<Component> self(this);
        EndEdit();
        if (!self) return;
        // An end-of-edit handler may have selected another object, which then stays selected.
        if (auto* es = EventSystem::Current(); es && es->CurrentSelected() == &gameObject())
            es->SetSelected(nullptr);
    }
}

}  // namespace engine
