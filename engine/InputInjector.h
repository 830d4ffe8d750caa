#pragma once
// Drives input from code, exactly as a finger or the mouse would: tests and the autopilot
// press, move and release, then step the world. A press and release between two frames is
// still seen: the finger is down for one frame and lifts the next.
//
//   auto& in = engine::InputSystem::Ensure(world).Injector();
//   in.Press({360, 300});   world.Step(dt);   // Began
//   in.Move({380, 320});    world.Step(dt);   // Moved
//                           world.Step(dt);   // Stationary
//   in.Release();           world.Step(dt);   // Ended
#include "engine/InputSource.h"

namespace engine {

class InputInjector : public InputSource {
public:
    // Fingers, by an id of the caller's choice. Positions are screen pixels, y up.
    void Press(glm::vec2 position, int64_t id = 0);
    void Move(glm::vec2 position, int64_t id = 0);
    void Release(int64_t id = 0);
    void ReleaseAll();
    bool IsDown(int64_t id = 0) const;

    // The mouse, for code that wants a mouse rather than a finger.
    void MoveMouse(glm::vec2 position);
    void MouseDown(int button = 0);
    void MouseUp(int button = 0);
    void Scroll(glm::vec2 delta);

    void Read(RawInput& out) override;

private:
    struct Finger {
        int64_t Id;
        glm::vec2 Position;
        bool Released = false; // lifts once it has been seen
        bool Seen = false;
    };
    Finger* FindFinger(int64_t id);
    std::vector<Finger> _fingers;
    uint32_t _buttons = 0;
    uint32_t _pendingUp = 0; // released before the frame saw the press
    uint32_t _unseenDown = 0;
    glm::vec2 _mouse{0.0f};
    bool _mouseMoved = false;
    glm::vec2 _scroll{0.0f};
};

} // namespace engine
