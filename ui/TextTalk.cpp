/*
 * Types a label's text out frame by frame: Take fetches the label and its initial text once, and
 * Update moves a byte index forward and writes that much of the text to the label.
 */
#include "ui/TextTalk.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"

SKYVANE_REGISTER_COMPONENT(TextTalk);

void TextTalk::Visit(engine::FieldVisitor& v) {
    v.Field("IsLoop", IsLoop);
    v.Field("TimeLoop", TimeLoop);
    v.Field("TimeKey", TimeKey);
}

void TextTalk::Take() {
    if (_taken) return;
    _taken = true;
    _text = GetComponent<engine::Text>();
    if (engine::Text* t = _text.Get()) _content = t->GetText();
}

void TextTalk::Start() {
    Take();
}

void TextTalk::SetText(std::string text) {
    // Marks the text as taken, or a later Start would replace the new content with that of the
    // label, just emptied.
    _taken = true;
    _text = GetComponent<engine::Text>();
    if (engine::Text* t = _text.Get()) t->SetText({});
    _content = std::move(text);
    _time = 0;
    _currentKey = 0;
    _wholeFor = 0;
}

void TextTalk::Complete() {
    Take();
    _currentKey = static_cast<int>(_content.size());
    _time = 0;
    if (engine::Text* t = _text.Get()) t->SetText(_content);
}

void TextTalk::Update() {
    Take();
    // At the default TimeKey of 0.04 a character appears about every four frames.
    _time += STEP;
    const int length = static_cast<int>(_content.size());
    if (_currentKey < length) {
        if (_time >= TimeKey) {
            _time = 0;
            ++_currentKey;
            // Never stop inside a UTF-8 sequence.
            while (_currentKey < length && (static_cast<unsigned char>(_content[_currentKey]) & 0xC0) == 0x80)
                ++_currentKey;
        }
    } else if (IsLoop && _time >= TimeLoop) {
        _time = 0;
        _currentKey = 0;
    }
    _wholeFor = IsComplete() ? _wholeFor + engine::Time::unscaledDeltaTime() : 0.0f;
    if (engine::Text* t = _text.Get()) {
        const size_t n = static_cast<size_t>(std::min(_currentKey, length));
        // The label is set only when the shown prefix differs, so frames between two keys leave it
        // alone.
        if (t->GetText().size() != n || t->GetText().compare(0, n, _content, 0, n) != 0)
            t->SetText(_content.substr(0, n));
    }
}
