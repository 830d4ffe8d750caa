#pragma once
// Pointer input for one frame: fingers as touches with phases, and the mouse. Every frame
// (before Update) it asks its sources (the platform's, and the injector that tests and the
// autopilot drive) what is down, and works out the phases itself, so every source behaves
// the same. Game code reads it through engine::Input (Input.h).
//
// Touches behave as on a phone: a finger gets the lowest free FingerId when it touches
// down (Began), then is Moved or Stationary each frame, and is reported once more as Ended
// the frame it lifts. While a finger is down the mouse follows the first one and button 0 is
// held, so code written for the mouse works with fingers too.
#include "engine/InputInjector.h"
#include "engine/InputSource.h"
#include "engine/System.h"

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

namespace engine {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int FingerId = -1;
    glm::vec2 Position{0.0f};      // screen pixels, (0, 0) bottom-left, y up
    glm::vec2 DeltaPosition{0.0f}; // since the last frame
    TouchPhase Phase = TouchPhase::Ended;
    bool Steer = false; // a steering finger (keys, controller): not a tap for the UI
};

class InputSystem : public System {
public:
    // The world's input system, added when it has none.
    static InputSystem& Ensure(World& world);

    InputInjector& Injector() { return _injector; }
    // The platform's source (not owned; null to detach).
    void SetPlatformSource(InputSource* source) { _platform = source; }
    // The keyboard and controller steering (not owned; null to detach).
    void SetSteerSource(InputSource* source) { _steer = source; }
    // Where a steering finger touches down (screen pixels, y up): the game points it at what it
    // steers, so the first key press moves from there instead of jumping. Nothing: the source's
    // own start point.
    std::function<std::optional<glm::vec2>()> SteerStart;
    // Sees (and may replace) what each source reported, every frame and for every slot, a missing
    // source as an empty report: 0 the platform, 1 the injector, 2 the steering. Replays record
    // through it and play back through it.
    std::function<void(int source, RawInput& raw)> SourceTap;
    static constexpr int SOURCE_COUNT = 3;

    void BeginFrame(World& world) override;

    const std::vector<Touch>& Touches() const { return _touches; }
    bool GetMouseButton(int button) const { return Bit(_buttons, button); }
    bool GetMouseButtonDown(int button) const { return Bit(_buttons & ~_previousButtons, button); }
    bool GetMouseButtonUp(int button) const { return Bit(~_buttons & _previousButtons, button); }
    glm::vec2 MousePosition() const { return _mouse; }
    glm::vec2 MouseScrollDelta() const { return _scroll; }

private:
    static bool Bit(uint32_t bits, int b) { return b >= 0 && b < 32 && ((bits >> b) & 1u); }
    struct Tracked {
        int Source;
        int64_t RawId;
        int FingerId;
        glm::vec2 Position;
        bool Steer = false;
    };

    InputInjector _injector;
    InputSource* _platform = nullptr;
    InputSource* _steer = nullptr;
    RawInput _raw;
    std::vector<Tracked> _tracked; // fingers down after the last frame, in touch-down order
    std::vector<Tracked> _next;
    std::vector<Tracked> _ordered; // the next _tracked while a frame's fingers are sorted
    std::vector<Touch> _touches;
    uint32_t _buttons = 0;
    uint32_t _previousButtons = 0;
    glm::vec2 _mouse{0.0f};
    glm::vec2 _scroll{0.0f};
};

} // namespace engine
