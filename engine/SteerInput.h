#pragma once
// Steering without a finger: arrow keys / WASD, a game controller's d-pad and left stick. While a
// direction is held the source reports one finger that moves across the screen at STEER_SPEED
// (screen heights per second), so code written for a finger steers the same way. It touches
// down where InputSystem::SteerStart says (the game points it at the fighter), else at START_X,
// START_Y; once nothing
// has been held for LIFT_DELAY seconds the finger lifts, exactly as a player lifts a finger
// (the match slows down then). The finger is marked as steering: the UI never takes it as a tap.
#include "engine/InputSource.h"

#include <cstdint>
#include <glm/vec2.hpp>

namespace engine {

class SteerInput : public InputSource {
public:
    enum Direction : uint8_t { Up = 1, Down = 2, Left = 4, Right = 8 };
    // Where each steering finger begins, as parts of the screen from the bottom-left.
    static constexpr float START_X = 0.5f, START_Y = 0.35f;
    static constexpr float STEER_SPEED = 0.8f;
    static constexpr float LIFT_DELAY = 0.12f;
    // Stick values below this (of 1) are the stick at rest.
    static constexpr float STICK_DEAD_ZONE = 0.25f;
    static constexpr int64_t CONTACT_ID = 0x5733;

    void SetKey(Direction d, bool down) { _keys = down ? (_keys | d) : (_keys & ~d); }
    void SetPad(Direction d, bool down) { _pad = down ? (_pad | d) : (_pad & ~d); }
    // The stick, each axis -1 to 1, y up.
    void SetStick(glm::vec2 value) { _stick = value; }
    // Focus left the window: nothing stays held.
    void ReleaseAll();

    // The direction held now (length up to 1), y up.
    glm::vec2 Held() const;
    bool Steering() const { return _down; }

    void Read(RawInput& out) override;

private:
    uint8_t _keys = 0, _pad = 0;
    glm::vec2 _stick{0.0f};
    bool _down = false;
    float _idle = 0.0f;
    glm::vec2 _position{0.0f};
};

} // namespace engine
