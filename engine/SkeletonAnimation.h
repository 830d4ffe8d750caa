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
#include "engine/AssetRef.h"
#include "engine/Renderer.h"
#include "engine/Skeleton.h"
#include "engine/SkeletonAnimationState.h"
#include "engine/SkeletonData.h"
#include "engine/SkeletonPlayer.h"

#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Sprite;

class SkeletonAnimation : public Renderer {
    SKYVANE_COMPONENT(SkeletonAnimation)
public:
    AssetRef<SkeletonData> SkeletonDataAsset;
    std::string InitialSkinName;
    std::string AnimationName;
    bool Loop = true;
    float TimeScale = 1.0f;

    // Plays `name` on `track` (the game uses 0). False when the data has no such animation.
    bool SetAnimation(int track, std::string_view name, bool loop);
    void ClearTracks();
    void ClearTrack(int track);
    // The animation playing on a track, or null.
    const TrackEntry* GetCurrent(int track = 0) const { return _player.State().GetCurrent(track); }
    // Seconds; 0 when there is no animation of that name (use HasAnimation to tell).
    float AnimationDuration(std::string_view name) const;
    bool HasAnimation(std::string_view name) const;

    // New data (null: empty). The skin is kept when the new data has one of that name, the
    // slots go to the setup pose and the animations playing are started again by name where
    // the new data has them.
    void SetSkeletonData(SkeletonData* data);
    const SkeletonData* GetSkeletonData() const { return _player.GetSkeleton().Data(); }
    // Empty name: the default skin only. False when the data has no such skin.
    bool SetSkin(std::string_view name);
    void SetSlotsToSetupPose();
    void SetToSetupPose();

    Slot* FindSlot(std::string_view name) { return _player.GetSkeleton().FindSlot(name); }
    Bone* FindBone(std::string_view name) { return _player.GetSkeleton().FindBone(name); }
    // A bone's position in the world, through this object's transform.
    glm::vec3 WorldPosition(const Bone& bone) const;
    glm::vec3 WorldPosition(const Slot& slot) const {
        return WorldPosition(_player.GetSkeleton().BoneOf(slot));
    }

    // Tint of the whole skeleton.
    void SetColor(const glm::vec4& color) { _player.GetSkeleton().Color = color; }
    const glm::vec4& Color() const { return _player.GetSkeleton().Color; }

    // Called when an animation reaches its end (every loop for looping ones).
    std::function<void(int track, const TrackEntry& entry)> OnComplete;

    Skeleton& GetSkeleton() { return _player.GetSkeleton(); }
    const Skeleton& GetSkeleton() const { return _player.GetSkeleton(); }
    SkeletonAnimationState& State() { return _player.State(); }

    // Advances by `delta` seconds of game time and poses the skeleton (Update does this).
    void Advance(float delta);

    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void Draw(const RenderContext& context) override;

    SkeletonAnimation() = default;
    SkeletonAnimation(const SkeletonAnimation&) = default;

private:
    void EnsureInitialized();
    std::string OwnerName() const;

    SkeletonPlayer _player;
};

} // namespace engine
