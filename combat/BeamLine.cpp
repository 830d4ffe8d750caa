#include "combat/BeamLine.h"

#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Time.h"

#include <cmath>

void BeamLine::Draw(engine::LineRenderer& line, const glm::vec3& from, const glm::vec3& to, float lengthScale,
                    float scrollSpeed) {
    const float before = line.Length();
    if (line.PositionCount() != 2) line.SetPositionCount(2);
    line.UseWorldSpace = true;
    line.SetPosition(0, from);
    line.SetPosition(1, to);
    // A scale of 0 in a template would ask for endless repeats: the texture is stretched instead.
    line.TextureScale = glm::vec2(lengthScale > 0.0f ? before / lengthScale : 1.0f, 1.0f);
    line.TextureOffset.x -= engine::Time::deltaTime() * scrollSpeed;
    // Only the fraction shows on a repeating texture; keep the number small over a long match.
    line.TextureOffset.x -= std::floor(line.TextureOffset.x);
}

void BeamLine::Draw(engine::LineRenderer* line, const engine::GameObject* start,
                    const engine::GameObject* end, float lengthScale, float scrollSpeed) {
    if (!line || !start || !end) return;
    Draw(*line, start->transform().Position(), end->transform().Position(), lengthScale, scrollSpeed);
}

void BeamLine::Clear(engine::LineRenderer* line) {
    if (line && line->PositionCount() != 0) line->SetPositionCount(0);
}

bool BeamLine::HasPoints(const engine::LineRenderer* line) {
    return line && line->PositionCount() >= 2;
}
