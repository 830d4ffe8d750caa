#pragma once
// The full-screen touch catcher behind the play field. A touch going down on it puts the game
// at full speed; lifting the finger drops it to slow motion (0.1) while the match is playing.
// Touches that start on the UI are not the play field's; but a finger kept down steers as soon as
// nothing of the UI lies under it any more and the match plays (a bubble gone, a press made on the
// loading screen). Its box is a touch area only: it takes no part in trigger contacts.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class BoxCollider2D;
}

class Boundary : public engine::Component {
    SKYVANE_COMPONENT(Boundary)
public:
    engine::Ref<engine::BoxCollider2D> boundareCollider; // looked up at start

    static constexpr float SLOW_MOTION = 0.1f;

    // The collider's handlers: the pointer went down on it / went up after going down on it.
    void OnTouchDown();
    void OnTouchUp();

    void Start() override;
    void Update() override;

private:
    bool _pressed = false; // the current press began on the collider
};
