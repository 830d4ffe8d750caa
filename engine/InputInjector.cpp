/*
 * Collects presses, moves and clicks made between frames and hands them over when Read is called.
 * A press and release that both fall between two reads still show up in one of them. Read also
 * consumes: released fingers, scroll and the mouse-moved flag are cleared by it, so it must run
 * once per frame.
 */
#include "engine/InputInjector.h"

#include <algorithm>

namespace engine {

InputInjector::Finger* InputInjector::FindFinger(int64_t id) {
    for (auto& f : _fingers)
        if (f.Id == id && !f.Released) return &f;
    return nullptr;
}

void InputInjector::Press(glm::vec2 position, int64_t id) {
    if (Finger* f = FindFinger(id)) {
        f->Position = position; // already down: a press is a move
        return;
    }
    _fingers.push_back({id, position});
}

void InputInjector::Move(glm::vec2 position, int64_t id) {
    if (Finger* f = FindFinger(id)) f->Position = position;
}

void InputInjector::Release(int64_t id) {
    if (Finger* f = FindFinger(id)) f->Released = true;
}

void InputInjector::ReleaseAll() {
    for (auto& f : _fingers)
        f.Released = true;
}

bool InputInjector::IsDown(int64_t id) const {
    for (auto& f : _fingers)
        if (f.Id == id && !f.Released) return true;
    return false;
}

void InputInjector::MoveMouse(glm::vec2 position) {
    _mouse = position;
    _mouseMoved = true;
}

void InputInjector::MouseDown(int button) {
    // Shifting a 32-bit one by 32 or more is undefined, hence the range check.
    if (button < 0 || button > 31) return;
    uint32_t bit = 1u << button;
    // Marked only on a change from up to down: a repeated MouseDown on a held button must not make
    // the next MouseUp wait a frame.
    if (!(_buttons & bit)) _unseenDown |= bit;
    _buttons |= bit;
    _pendingUp &= ~bit;
}

void InputInjector::MouseUp(int button) {
    if (button < 0 || button > 31) return;
    uint32_t bit = 1u << button;
    if (_unseenDown & bit)
        _pendingUp |= bit; // let the frame see the click first
    else
        _buttons &= ~bit;
}

void InputInjector::Scroll(glm::vec2 delta) {
    _scroll += delta;
}

void InputInjector::Read(RawInput& out) {
    for (auto& f : _fingers) {
        if (f.Released && f.Seen) continue;
        out.Contacts.push_back({f.Id, f.Position});
        f.Seen = true;
    }
    // Released fingers are gone from now on; one released before any frame saw it was
    // reported just now, so it lifts the frame after.
    std::erase_if(_fingers, [](const Finger& f) { return f.Released; });
    out.MouseButtons |= _buttons;
    // For a click within one frame, MouseDown(0) and MouseUp(0) leave both _buttons and _pendingUp
    // at 1, so this read reports 1 and the next 0.
    _buttons &= ~_pendingUp;
    _pendingUp = 0;
    _unseenDown = 0;
    if (_mouseMoved) {
        out.MouseMoved = true;
        out.MousePosition = _mouse;
        _mouseMoved = false;
    }
    out.Scroll += _scroll;
    _scroll = {0.0f, 0.0f};
}

} // namespace engine
