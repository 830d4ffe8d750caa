/*
 * Edits one line of UTF-8 text for whichever field holds the single shared focus. Platform input
 * enters through the static Type, Backspace and Submit, which look up the focused field and do
 * nothing when there is none. Incoming text passes through Insert, which filters it, and Refresh
 * then brings the text and placeholder objects in line with the result. Typing and erasing raise
 * OnValueChanged, while SetText changes the text silently.
 */
#include "engine/ui/InputField.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <cctype>
#include <cmath>

namespace engine {

SKYVANE_REGISTER_COMPONENT(InputField);

namespace {
Ref<InputField>& FocusRef() {
    static Ref<InputField> focused;
    return focused;
}
} // namespace

void InputField::Visit(FieldVisitor& v) {
    v.Field("TextComponent", TextComponent);
    v.Field("Placeholder", Placeholder);
    v.Field("CharacterLimit", CharacterLimit);
    v.Field("UpperCase", UpperCase);
    v.Field("Interactable", Interactable);
}

InputField* InputField::Focused() {
    return FocusRef().Get();
}

bool InputField::IsFocused() const {
    return FocusRef().Get() == this;
}

void InputField::Focus() {
    if (!Interactable || IsFocused()) return;
    FocusRef() = this;
    // Without SDL's video subsystem the field still takes the focus; just the platform call is
    // skipped.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    Refresh();
}

void InputField::Blur() {
    // Disabling or destroying a field that lacks the focus must not stop text input for the one
    // that has it.
    if (!IsFocused()) return;
    FocusRef().Reset();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    Refresh();
}

void InputField::OnPointerClick(PointerEventData&) {
    Focus();
}

void InputField::OnDisable() {
    Blur();
}

void InputField::OnDestroy() {
    Blur();
}

void InputField::SetText(const std::string& text) {
    _text.clear();
    Insert(text);
    Refresh();
}

int InputField::CodePoints(const std::string& s) {
    int n = 0;
    // Counts the bytes that do not continue a character (10xxxxxx), so the two bytes C3 A9 count
    // once.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void InputField::Insert(const std::string& utf8) {
    // Whole code points only; control characters and broken sequences are dropped.
    size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes. A stray continuation byte
        // gives 0 and is skipped.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > utf8.size()) {
            ++i;
            continue;
        }
        bool whole = true;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) whole = false;
        if (!whole || (len == 1 && (c < 0x20 || c == 0x7F))) {
            ++i;
            continue;
        }
        // Zero or a negative limit means no limit.
        if (CharacterLimit > 0 && CodePoints(_text) >= CharacterLimit) break;
        std::string piece = utf8.substr(i, len);
        // Only single-byte letters are raised; longer sequences are kept as they came.
        if (UpperCase && len == 1) piece[0] = static_cast<char>(std::toupper(c));
        _text += piece;
        i += len;
    }
}

void InputField::Type(const std::string& utf8) {
    InputField* f = Focused();
    if (!f) return;
    const std::string before = f->_text;
    f->Insert(utf8);
    f->Refresh();
    // At the limit, or with nothing but control characters, the text is unchanged and no event
    // fires.
    if (f->_text != before) f->OnValueChanged.Invoke(f->_text);
}

void InputField::Backspace() {
    InputField* f = Focused();
    if (!f || f->_text.empty()) return;
    size_t end = f->_text.size() - 1;
    // Steps back to the lead byte: for 61 C3 A9 end goes from 2 to 1, leaving 61.
    while (end > 0 && (static_cast<unsigned char>(f->_text[end]) & 0xC0) == 0x80)
        --end;
    f->_text.resize(end);
    f->Refresh();
    f->OnValueChanged.Invoke(f->_text);
}

void InputField::Submit() {
    InputField* f = Focused();
    if (!f) return;
    Ref<InputField> self(f);
    // The focus is given up before OnSubmit runs, so a listener can focus a field and have it stay
    // focused.
    f->Blur();
    if (InputField* g = self.Get()) {
        const std::string text = g->_text; // a listener may change the field
        g->OnSubmit.Invoke(text);
    }
}

void InputField::Update() {
    if (IsFocused()) Refresh(); // the caret blinks
}

void InputField::Refresh() {
    const bool focused = IsFocused();
    if (Text* placeholder = Placeholder.Get()) placeholder->gameObject().SetActive(_text.empty() && !focused);
    if (Text* text = TextComponent.Get()) {
        text->RichText = false; // typed text is shown as typed, never as markup
        // Shown in the first half of each second: at 12.3 yes, at 12.7 no.
        const bool caret = focused && std::fmod(Time::unscaledTime(), 1.0) < 0.5;
        std::string shown = _text;
        if (caret) shown += '|';
        if (text->GetText() != shown) text->SetText(shown);
    }
}

} // namespace engine
