#pragma once
// Where pointer input comes from: the platform's mouse and touch screen, or a program (tests,
// the autopilot) through InputInjector. The input system asks every source once a frame.
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

// What the sources report for one frame. Positions are screen pixels, (0, 0) at the
// bottom-left, y up.
struct RawInput {
    struct Contact {
        int64_t Id = 0; // tells a source's fingers apart; any number
        glm::vec2 Position{0.0f};
        // A steering finger (keys, game controller): moves the fighter, never taps the UI.
        bool Steer = false;
    };
    std::vector<Contact> Contacts; // fingers on the screen now
    uint32_t MouseButtons = 0;     // bit b: button b held (0 left/primary, 1 right, 2 middle)
    bool MouseMoved = false;       // MousePosition is new this frame
    glm::vec2 MousePosition{0.0f};
    glm::vec2 Scroll{0.0f}; // wheel movement since the last frame
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Fills `out` (all cleared) with this source's state for the frame that begins.
    virtual void Read(RawInput& out) = 0;
};

} // namespace engine
