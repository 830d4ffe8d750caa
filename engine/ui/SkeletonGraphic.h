#pragma once
// An animated skeleton drawn in the UI (the home screen's ship, decorative figures), with the
// calls of the play field's SkeletonAnimation. The skeleton's origin sits at the rectangle's
// pivot; one skeleton unit is UnitsPerWorldUnit canvas units (100: the size a sprite has at
// native size). Drawn in UI order with the graphic's colour and the groups' alpha multiplied
// into the skeleton's tint.
//
// It advances with the game's scaled time × TimeScale, or with real time when UnscaledTime
// is set (a skeleton in a dialog that opens while the game is paused).
#include "engine/SkeletonControls.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

class Sprite;

class SkeletonGraphic : public Graphic, public SkeletonControls {
    SKYVANE_COMPONENT(SkeletonGraphic)
public:
    bool UnscaledTime = false;
    float UnitsPerWorldUnit = 100.0f;

    SkeletonGraphic() { RaycastTarget = false; }
    SkeletonGraphic(const SkeletonGraphic& other) = default;

    void Visit(FieldVisitor& v) override;

    // A bone's position in the UI's world space, through this element's transform.
    glm::vec3 WorldPosition(const Bone& bone) const;

    // Tint of the whole skeleton (Graphic::Color multiplies too).
    void SetSkeletonColor(const glm::vec4& color) { _player.GetSkeleton().Color = color; }
    const glm::vec4& SkeletonColor() const { return _player.GetSkeleton().Color; }

    // Awake reads the authored set-up; Update advances by scaled or real time.
    void Awake() override;
    void Update() override;
    void Draw(const UiDrawContext& ctx) override;

private:
    std::string OwnerName() const override;
};

} // namespace engine
