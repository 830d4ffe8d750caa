#pragma once
// A transient message: shown at once, after 2 s it fades out over 0.5 s while rising 150
// units, then closes. A second toast restarts the whole sequence with its text.
#include "ui/Popup.h"

#include <string>

namespace engine {
class CanvasGroup;
class Text;
} // namespace engine

class Toast : public Popup {
    SKYVANE_COMPONENT(Toast)
public:
    static constexpr float HOLD_TIME = 2.0f;
    static constexpr float FADE_TIME = 0.5f;
    static constexpr float RISE = 150.0f;

    engine::Ref<engine::CanvasGroup> CanvasGroup;
    engine::Ref<engine::Text> Text;

    void Visit(engine::FieldVisitor& v) override;

    using Popup::Show;
    void Show(const std::string& text);
};
