/*
 * Turns held keys, pad buttons and the stick into one simulated finger contact. The setters store
 * state between frames; Read combines it through Held, moves _position and adds the contact while
 * _down is set.
 */
#include "engine/SteerInput.h"

#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine {

namespace {
glm::vec2 FromBits(uint8_t bits) {
    glm::vec2 v{0.0f};
    if (bits & SteerInput::Up) v.y += 1.0f;
    if (bits & SteerInput::Down) v.y -= 1.0f;
    if (bits & SteerInput::Left) v.x -= 1.0f;
    if (bits & SteerInput::Right) v.x += 1.0f;
    return v;
}
} // namespace

void SteerInput::ReleaseAll() {
    _keys = _pad = 0;
    _stick = glm::vec2(0.0f);
}

glm::vec2 SteerInput::Held() const {
    // A direction held on both keyboard and pad counts once, because the bits are joined before
    // conversion.
    glm::vec2 v = FromBits(_keys | _pad);
    if (glm::length(_stick) > STICK_DEAD_ZONE) v += _stick;
    float len = glm::length(v);
    // Diagonals are no faster: Up with Right gives (1, 1), scaled to about (0.71, 0.71), while a
    // half-pushed stick keeps its smaller length.
    return len > 1.0f ? v / len : v;
}

void SteerInput::Read(RawInput& out) {
    const glm::vec2 screen = Screen::Size();
    const float dt = std::max(0.0f, Time::unscaledDeltaTime());
    glm::vec2 held = Held();
    if (held != glm::vec2(0.0f)) {
        if (!_down) {
            InputSystem* input = Input::System();
            std::optional<glm::vec2> start = input && input->SteerStart ? input->SteerStart() : std::nullopt;
            _position = start ? *start : glm::vec2(screen.x * START_X, screen.y * START_Y);
        }
        _down = true;
        _idle = 0.0f;
        _position += held * (STEER_SPEED * screen.y * dt);
        // The finger stays on the screen: held against an edge it does not run on, so turning
        // back moves at once.
        _position = glm::clamp(_position, glm::vec2(0.0f), screen);
    } else if (_down) {
        // The contact stays in place during this wait, so a short gap between two directions
        // continues the same drag.
        _idle += dt;
        if (_idle >= LIFT_DELAY) _down = false;
    }
    if (_down) out.Contacts.push_back({CONTACT_ID, _position, true});
}

} // namespace engine
