#pragma once
// The animated skeleton that both SkeletonAnimation (play field) and SkeletonGraphic (UI)
// drive: the pose, its animation tracks and the sprites of its attachments, with the calls
// the game makes on either. The components add only where it lives and how it is drawn.
#include "engine/AssetRef.h"
#include "engine/Skeleton.h"
#include "engine/SkeletonAnimationState.h"
#include "engine/SkeletonData.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Sprite;

class SkeletonPlayer {
public:
    SkeletonPlayer() = default;
    // A copy has the same pose and tracks; it reports completions to nobody until its owner
    // binds it, and loads its sprites again on first draw.
    SkeletonPlayer(const SkeletonPlayer& other);
    SkeletonPlayer& operator=(const SkeletonPlayer&) = delete;

    // First use: takes the authored data, skin and animation. `owner` names the object in logs.
    void EnsureInitialized(const AssetRef<SkeletonData>& asset, const std::string& skin,
                           const std::string& animation, bool loop, std::string_view owner);
    bool IsInitialized() const { return _initialized; }

    void Advance(float delta);
    void Pose();
    bool SetAnimation(int track, std::string_view name, bool loop, std::string_view owner);
    // The data the calls answer from: the loaded one once initialised, else the authored one.
    const SkeletonData* DataFor(const AssetRef<SkeletonData>& asset) const {
        return _initialized ? _skeleton.Data() : asset.Get();
    }
    static bool HasAnimation(const SkeletonData* data, std::string_view name);
    static float AnimationDuration(const SkeletonData* data, std::string_view name);
    // New data, keeping the skin, the tint and the animations playing where the data has them.
    void SetSkeletonData(SkeletonData* data);
    bool SetSkin(std::string_view name);
    void SetToSetupPose();
    Sprite* SpriteFor(const AttachmentData& attachment);

    Skeleton& GetSkeleton() { return _skeleton; }
    const Skeleton& GetSkeleton() const { return _skeleton; }
    SkeletonAnimationState& State() { return _state; }
    const SkeletonAnimationState& State() const { return _state; }

private:
    Skeleton _skeleton;
    SkeletonAnimationState _state;
    bool _initialized = false;
    // Sprites of the attachments drawn so far (null: missing, already logged by the loader).
    std::unordered_map<const AttachmentData*, Sprite*> _sprites;
};

} // namespace engine
