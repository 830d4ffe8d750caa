#pragma once
// An animated skeleton in the play field: a Skeleton pose driven by a
// SkeletonAnimationState, advanced every frame by the game's scaled time × TimeScale, and
// drawn as a renderer (sorting layer and order as every renderer): for each slot in draw
// order, its attachment's sprite at the bone's transform, tinted by skeleton × slot ×
// attachment colour.
//
// Authored: SkeletonDataAsset ("Skeletons/..."), InitialSkinName, AnimationName (started at
// creation when set) with Loop, TimeScale, and the renderer's sorting fields. From code, give
// the data with SetSkeletonData (the asset field is read once, when the object wakes).
//
// An unknown animation name is not fatal: SetAnimation returns false, logs a warning and
// leaves the tracks as they were (the game then clears them). Without skeleton data (missing
// or broken file) everything is a quiet no-op and nothing is drawn.
//
// Slot and bone pointers stay valid until SetSkeletonData.
#include "engine/Renderer.h"
#include "engine/SkeletonControls.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace engine {

class Sprite;

class SkeletonAnimation : public Renderer, public SkeletonControls {
    SKYVANE_COMPONENT(SkeletonAnimation)
public:
    // A bone's position in the world, through this object's transform.
    glm::vec3 WorldPosition(const Bone& bone) const;
    glm::vec3 WorldPosition(const Slot& slot) const {
        return WorldPosition(_player.GetSkeleton().BoneOf(slot));
    }

    // Tint of the whole skeleton.
    void SetColor(const glm::vec4& color) { _player.GetSkeleton().Color = color; }
    const glm::vec4& Color() const { return _player.GetSkeleton().Color; }

    void Visit(FieldVisitor& v) override;
    // Awake reads the authored set-up; Update advances by the game's scaled time.
    void Awake() override;
    void Update() override;
    void Draw(const RenderContext& context) override;

    SkeletonAnimation() = default;
    SkeletonAnimation(const SkeletonAnimation&) = default;

private:
    std::string OwnerName() const override;
};

} // namespace engine
