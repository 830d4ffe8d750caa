#pragma once
// A text that types itself out: one more character every TimeKey of its own clock (which moves
// 0.01 per frame, not per second, so it types at the same pace whatever the game speed, even
// while the game stands still), and with IsLoop starts again TimeLoop later.
#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class Text;
}

class TextTalk : public engine::Component {
    SKYVANE_COMPONENT(TextTalk)
public:
    static constexpr float STEP = 0.01f;

    bool IsLoop = true;
    float TimeLoop = 2.0f;
    float TimeKey = 0.04f;

    // Types `text` from the start.
    void SetText(std::string text);
    const std::string& Content() const { return _content; }
    int CurrentKey() const { return _currentKey; }
    // The whole text is out (typed or completed by a tap).
    bool IsComplete() const { return _currentKey >= static_cast<int>(_content.size()); }
    // Shows the rest of the text at once.
    void Complete();
    // Real seconds the whole text has stood (0 while it types).
    float WholeFor() const { return _wholeFor; }

    void Start() override;
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    void Take();

    engine::Ref<engine::Text> _text;
    std::string _content;
    float _time = 0;
    int _currentKey = 0;
    float _wholeFor = 0;
    bool _taken = false;
};
