#pragma once
// A one-line text entry. A tap focuses it and starts the platform's text input (SDL text
// input: the on-screen keyboard on a phone, the keyboard on the desktop); typed text arrives
// through Type, Backspace removes the last character, Submit (Return) ends the entry and
// runs OnSubmit. Control characters are never taken, and the text stops at CharacterLimit
// characters (UTF-8 code points). Only one field has the focus; it loses it when its object
// is disabled or destroyed.
//
//   field->OnSubmit.AddListener([](const std::string& text) { ... });
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace engine {

class Text;

class InputField : public Component, public IPointerClickHandler {
    SKYVANE_COMPONENT(InputField)
public:
    // Shows the text (with a caret while focused).
    Ref<engine::Text> TextComponent;
    // Shown instead while the text is empty and the field has no focus.
    Ref<engine::Text> Placeholder;
    int CharacterLimit = 32;
    // Letters are taken as capitals (gift codes, call signs).
    bool UpperCase = false;
    bool Interactable = true;

    UiEvent<const std::string&> OnValueChanged;
    UiEvent<const std::string&> OnSubmit;

    void Visit(FieldVisitor& v) override;

    const std::string& GetText() const { return _text; }
    void SetText(const std::string& text);
    bool IsFocused() const;
    void Focus();
    void Blur();

    void OnPointerClick(PointerEventData& data) override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // What the platform delivers to the focused field (nothing when none has the focus).
    static void Type(const std::string& utf8);
    static void Backspace();
    static void Submit();
    static InputField* Focused();

private:
    void Insert(const std::string& utf8);
    void Refresh();
    static int CodePoints(const std::string& s);

    std::string _text;
};

} // namespace engine
