#pragma once
// Pointer input as the game reads it (from the world's InputSystem; all zero without one).
// Positions are screen pixels with (0, 0) at the bottom-left and y up, as Camera's
// ScreenToWorldPoint takes them.
//
//   if (engine::Input::GetTouchCount() > 0) { auto t = engine::Input::GetTouch(0); ... }
//   if (engine::Input::PointerHeld()) fighter.MoveTo(engine::Input::PointerWorldPoint());
#include "engine/InputSystem.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Input {
public:
    static int GetTouchCount();
    // Touch i of this frame (ordered by touch-down); a Touch with FingerId -1 when out of range.
    static Touch GetTouch(int index);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 MousePosition();
    static glm::vec2 MouseScrollDelta();

    // The one pointer: the first finger while one is down, else the mouse.
    static glm::vec2 PointerPosition();
    // The primary button or a finger is held.
    static bool PointerHeld();
    // The pointer's point in the play field through the main camera (z = 0); the screen
    // point itself when there is no camera.
    static glm::vec3 PointerWorldPoint();

    // The world's input system, or null.
    static InputSystem* System();
};

} // namespace engine
