#pragma once
// The "boss incoming" banner of the play HUD: fades in and out over 0.3 s; while it is up its
// text pulses towards ColorTextIncoming and back, 0.3 s each way.
#include "engine/Component.h"
#include "engine/Ref.h"

#include <glm/vec4.hpp>

namespace engine {
class CanvasGroup;
class Text;
} // namespace engine

class BossIncoming : public engine::Component {
    SKYVANE_COMPONENT(BossIncoming)
public:
    static constexpr float FADE_TIME = 0.3f;
    static constexpr float PULSE_TIME = 0.3f;

    engine::Ref<engine::Text> TextIncoming;
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    glm::vec4 ColorTextIncoming{1.0f, 0.9f, 0.2f, 1.0f};

    void Show();
    void Hide();

    void Start() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    bool _pulsing = false;
};
