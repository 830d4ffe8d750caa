#pragma once
// The drawing every beam shares: a two-point line from a start object to an end object whose
// texture repeats once per `lengthScale` units of the beam's length and scrolls along it.
//
// The tiling comes from the length the line had before this frame's points were set (what was
// drawn last frame), so a beam that jumps in one frame takes its new tiling one frame later.
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class LineRenderer;
} // namespace engine

class BeamLine {
public:
    // Points at `from` and `to` (world space), tiling from the old length, offset moved by
    // -frame time x scrollSpeed.
    static void Draw(engine::LineRenderer& line, const glm::vec3& from, const glm::vec3& to,
                     float lengthScale, float scrollSpeed);
    // The same between two objects; nothing without either end.
    static void Draw(engine::LineRenderer* line, const engine::GameObject* start,
                     const engine::GameObject* end, float lengthScale, float scrollSpeed);
    // The line keeps no points (draws nothing) until it is drawn again.
    static void Clear(engine::LineRenderer* line);
    static bool HasPoints(const engine::LineRenderer* line);
};
