#include "engine/InputSystem.h"

#include "engine/World.h"

#include <algorithm>

namespace engine {

InputSystem& InputSystem::Ensure(World& world) {
    if (InputSystem* s = world.GetSystem<InputSystem>()) return *s;
    return *world.AddSystem(std::make_unique<InputSystem>());
}

void InputSystem::BeginFrame(World&) {
    _previousButtons = _buttons;
    _buttons = 0;
    _scroll = {0.0f, 0.0f};
    _touches.clear();
    _next.clear();

    InputSource* sources[SOURCE_COUNT] = {_platform, &_injector, _steer};
    for (int s = 0; s < SOURCE_COUNT; ++s) {
        if (!sources[s] && !SourceTap) continue;
        // Cleared, not made anew: the contacts keep their room from frame to frame.
        _raw.Contacts.clear();
        _raw.MouseButtons = 0;
        _raw.MouseMoved = false;
        _raw.MousePosition = {0.0f, 0.0f};
        _raw.Scroll = {0.0f, 0.0f};
        if (sources[s]) sources[s]->Read(_raw);
        if (SourceTap) SourceTap(s, _raw);
        _buttons |= _raw.MouseButtons;
        _scroll += _raw.Scroll;
        if (_raw.MouseMoved) _mouse = _raw.MousePosition;
        for (const auto& c : _raw.Contacts) {
            auto same = [&](const Tracked& t) { return t.Source == s && t.RawId == c.Id; };
            if (std::any_of(_next.begin(), _next.end(), same)) continue; // a source named it twice
            auto it = std::find_if(_tracked.begin(), _tracked.end(), same);
            if (it != _tracked.end()) {
                _next.push_back({s, c.Id, it->FingerId, c.Position, c.Steer});
            } else {
                _next.push_back({s, c.Id, -1, c.Position, c.Steer});
            }
        }
    }

    // Fingers still down keep their place; lifted ones are reported Ended once, at their slot.
    std::vector<Tracked>& ordered = _ordered; // swapped with _tracked below: both keep their room
    ordered.clear();
    for (const Tracked& old : _tracked) {
        auto it = std::find_if(_next.begin(), _next.end(), [&](const Tracked& t) {
            return t.Source == old.Source && t.RawId == old.RawId;
        });
        if (it == _next.end()) {
            _touches.push_back({old.FingerId, old.Position, {0.0f, 0.0f}, TouchPhase::Ended, old.Steer});
            continue;
        }
        glm::vec2 delta = it->Position - old.Position;
        _touches.push_back({old.FingerId, it->Position, delta,
                            delta.x != 0.0f || delta.y != 0.0f ? TouchPhase::Moved : TouchPhase::Stationary,
                            it->Steer});
        ordered.push_back(*it);
    }
    // New fingers take the lowest number no touch of this frame uses.
    for (Tracked& t : _next) {
        if (t.FingerId >= 0) continue;
        int id = 0;
        while (
            std::any_of(_touches.begin(), _touches.end(), [&](const Touch& x) { return x.FingerId == id; }))
            ++id;
        t.FingerId = id;
        _touches.push_back({id, t.Position, {0.0f, 0.0f}, TouchPhase::Began, t.Steer});
        ordered.push_back(t);
    }
    _tracked.swap(ordered);

    // The mouse follows the first finger down, as phones let mouse code work with touches.
    for (const Touch& t : _touches) {
        if (t.Phase == TouchPhase::Ended) continue;
        _mouse = t.Position;
        _buttons |= 1u;
        break;
    }
}

} // namespace engine
