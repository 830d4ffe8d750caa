/*
 * Answers pointer queries for the current world, looking its InputSystem up on each call, so no
 * pointer is kept here that could outlive a world. Without a world or system the getters fall back
 * to zero, false or a default Touch. The pointer helpers build on the mouse getters, and the world
 * point goes through the main camera.
 */
#include "engine/Input.h"

#include "engine/Camera.h"
#include "engine/World.h"

namespace engine {

InputSystem* Input::System() {
    return World::Exists() ? World::Current().GetSystem<InputSystem>() : nullptr;
}

int Input::GetTouchCount() {
    InputSystem* s = System();
    return s ? static_cast<int>(s->Touches().size()) : 0;
}

// The index is signed and checked at both ends: with two touches, only 0 and 1 reach the list.
Touch Input::GetTouch(int index) {
    InputSystem* s = System();
    if (!s || index < 0 || index >= static_cast<int>(s->Touches().size())) return {};
    return s->Touches()[index];
}

bool Input::GetMouseButton(int button) {
    InputSystem* s = System();
    return s && s->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    InputSystem* s = System();
    return s && s->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    InputSystem* s = System();
    return s && s->GetMouseButtonUp(button);
}
glm::vec2 Input::MousePosition() {
    InputSystem* s = System();
    return s ? s->MousePosition() : glm::vec2(0.0f);
}
glm::vec2 Input::MouseScrollDelta() {
    InputSystem* s = System();
    return s ? s->MouseScrollDelta() : glm::vec2(0.0f);
}

glm::vec2 Input::PointerPosition() {
    // The mouse already follows the first finger down.
    return MousePosition();
}

bool Input::PointerHeld() {
    return GetMouseButton(0);
}

glm::vec3 Input::PointerWorldPoint() {
    glm::vec2 p = PointerPosition();
    Camera* cam = Camera::Main();
    if (!cam) return {p, 0.0f};
    glm::vec3 w = cam->ScreenToWorldPoint({p.x, p.y, 0.0f});
    w.z = 0.0f;
    return w;
}

} // namespace engine
