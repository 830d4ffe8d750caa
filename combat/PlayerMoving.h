#pragma once
// The fighter follows the finger: straight under it (one unit above the touch) in the direct
// control mode, or keeping the offset it had at touch-down in the relative mode, clamped to
// Borders. RealBorders is the visible play field that IsInsideCamera tests against.
#include "engine/Component.h"
#include "engine/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace engine {
class Camera;
class SkeletonAnimation;
} // namespace engine

// A rectangle inset from the camera's edges by the authored offsets; the bounds are worked out
// at start (PlayerMoving::ResizeBorders).
struct Borders {
    float MinXOffset = 0.5f;
    float MaxXOffset = 0.5f;
    float MinYOffset = 0.5f;
    float MaxYOffset = 0.5f;
    float MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;

    struct RectF {
        float x = 0, y = 0, width = 0, height = 0;
        // Edges included, as a point on the border is still on screen.
        bool Contains(glm::vec2 p) const {
            return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
        }
    };
    // From (MinX, MinY), MaxX - MinX wide and MaxY - MinY high.
    RectF Rect() const { return {MinX, MinY, MaxX - MinX, MaxY - MinY}; }

    void Visit(engine::FieldVisitor& v) {
        v.Field("MinXOffset", MinXOffset);
        v.Field("MaxXOffset", MaxXOffset);
        v.Field("MinYOffset", MinYOffset);
        v.Field("MaxYOffset", MaxYOffset);
    }
};

class PlayerMoving : public engine::Component {
    SKYVANE_COMPONENT(PlayerMoving)
public:
    ::Borders Borders;                               // where the fighter may go
    ::Borders RealBorders;                           // the visible play field
    engine::Ref<engine::SkeletonAnimation> Skeleton; // may be absent
    bool IsMove = true;                              // the finger is down

    // Starts `animName` once (not looping) unless it already plays; a failing skeleton has its
    // tracks cleared.
    void SetAnim(const std::string& animName);
    // Remembers fighter position minus the pointer's world point (the relative mode keeps it).
    void CaculOffset();
    // Both rectangles from the main camera's viewport corners and their offsets.
    void ResizeBorders();
    // Screen position of the pointer (a single finger counts as the pointer).
    glm::vec2 InputPossition() const;
    // The pointer (or the first finger) is over the UI, or more than one finger touches: either
    // way the touch must not steer the fighter.
    static bool IsPointerOverGameObject();

    glm::vec3 Destination() const { return _destination; }
    glm::vec3 Offset() const { return _offset; }

    void Start() override;
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    glm::vec3 PointerWorld() const;

    engine::Ref<engine::Camera> _mainCamera;
    glm::vec3 _destination{0.0f};
    glm::vec3 _offset{0.0f};
    float _smooth = 0.5f; // part of the remaining way covered per frame
    float _timeAnim = 0.35f;
};
