#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/HandlerBinding.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUIComponents();

// A one-line text box: shows its text in a label (or the placeholder when empty). Pressing an
// editable, interactable field focuses it and turns on the keyboard's text entry; typing edits
// the text; Enter, Escape or pressing elsewhere ends the edit and calls the end-of-edit
// handlers with the text. Read-only fields serve as plain labels.
class InputField : public Selectable {
  public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    bool readOnly = false;
    int characterLimit = 0;  // 0 = no limit
    // Bound in data: called with the field as sender and, for text handlers, the text.
    std::vector<HandlerBinding> onEndEdit;

    const std::string& GetText() const { return text_; }
    void SetText(const std::string& text);
    bool Editable() const { return !readOnly; }
    void SetEditable(bool editable);
    bool IsFocused() const { return focused_; }

    int AddEndEditListener(std::function<void(const std::string&)> fn);
    int AddValueChangedListener(std::function<void(const std::string&)> fn);
    void RemoveListener(int id);

    // Focus and end the edit from code.
    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDeselect() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    friend void RegisterUIComponents();

    void Apply(const std::string& text, bool notify);
    void EndEdit();
    void RefreshLabel();

    std::string text_;
    bool focused_ = false;
    struct Listener {
        int id;
        bool endEdit;
        std::function<void(const std::string&)> fn;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
