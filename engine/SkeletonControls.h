#pragma once
// The controls that SkeletonAnimation (play field) and SkeletonGraphic (UI) both offer over
// their SkeletonPlayer: the authored set-up, animations and tracks, data and skin, setup
// pose, slots and bones, the completion callback and the frame step. Each component adds its
// own drawing, world positions and tint on top, and names itself for the log.
#include "engine/AssetRef.h"
#include "engine/Skeleton.h"
#include "engine/SkeletonAnimationState.h"
#include "engine/SkeletonData.h"
#include "engine/SkeletonPlayer.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class FieldVisitor;

class SkeletonControls {
public:
    AssetRef<SkeletonData> SkeletonDataAsset;
    std::string InitialSkinName;
    std::string AnimationName;
    bool Loop = true;
    float TimeScale = 1.0f;

    // Plays `name` on `track` (the game uses 0). False (logged once per name) when the data
    // has no such animation; the tracks are left as they were.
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

    // Called when an animation reaches its end (every loop for looping ones).
    std::function<void(int track, const TrackEntry& entry)> OnComplete;

    Skeleton& GetSkeleton() { return _player.GetSkeleton(); }
    const Skeleton& GetSkeleton() const { return _player.GetSkeleton(); }
    SkeletonAnimationState& State() { return _player.State(); }

    // Advances by `delta` seconds (× TimeScale) and poses the skeleton (Update does this).
    void Advance(float delta);

protected:
    SkeletonControls() = default;
    SkeletonControls(const SkeletonControls&) = default;
    SkeletonControls& operator=(const SkeletonControls&) = delete;
    virtual ~SkeletonControls() = default;

    // The authored fields, in their order.
    void VisitSkeletonFields(FieldVisitor& v);
    // Reads the authored set-up once (the first call does the work).
    void EnsureInitialized();
    // How the log names this skeleton.
    virtual std::string OwnerName() const = 0;

    SkeletonPlayer _player;
};

} // namespace engine
