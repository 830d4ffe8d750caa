#pragma once
// An animated skeleton drawn in the UI (the home screen's ship, decorative figures), with the
// calls of the play field's SkeletonAnimation. The skeleton's origin sits at the rectangle's
// pivot; one skeleton unit is UnitsPerWorldUnit canvas units (100: the size a sprite has at
// native size). Drawn in UI order with the graphic's colour and the groups' alpha multiplied
// into the skeleton's tint.
//
// It advances with the game's scaled time × TimeScale, or with real time when UnscaledTime
// is set (a skeleton in a dialog that opens while the game is paused).
#include "engine/AssetRef.h"
#include "engine/Skeleton.h"
#include "engine/SkeletonAnimationState.h"
#include "engine/SkeletonData.h"
#include "engine/SkeletonPlayer.h"
#include "engine/ui/Graphic.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Sprite;

class SkeletonGraphic : public Graphic {
    SKYVANE_COMPONENT(SkeletonGraphic)
public:
    AssetRef<SkeletonData> SkeletonDataAsset;
    std::string InitialSkinName;
    std::string AnimationName;
    bool Loop = true;
    float TimeScale = 1.0f;
    bool UnscaledTime = false;
    float UnitsPerWorldUnit = 100.0f;

    SkeletonGraphic() { RaycastTarget = false; }
    SkeletonGraphic(const SkeletonGraphic& other) = default;

    void Visit(FieldVisitor& v) override;

    // Plays `name` on `track`; false (logged once per name) when the data has no such animation.
    bool SetAnimation(int track, std::string_view name, bool loop);
    void ClearTracks();
    void ClearTrack(int track);
    const TrackEntry* GetCurrent(int track = 0) const { return _player.State().GetCurrent(track); }
    float AnimationDuration(std::string_view name) const;
    bool HasAnimation(std::string_view name) const;

    // New data (null: empty); the skin is kept where the new data has it, slots go to the setup
    // pose and the playing animations start again by name.
    void SetSkeletonData(SkeletonData* data);
    const SkeletonData* GetSkeletonData() const { return _player.GetSkeleton().Data(); }
    bool SetSkin(std::string_view name);
    void SetSlotsToSetupPose();
    void SetToSetupPose();

    Slot* FindSlot(std::string_view name) { return _player.GetSkeleton().FindSlot(name); }
    Bone* FindBone(std::string_view name) { return _player.GetSkeleton().FindBone(name); }
    // A bone's position in the UI's world space, through this element's transform.
    glm::vec3 WorldPosition(const Bone& bone) const;

    // Tint of the whole skeleton (Graphic::Color multiplies too).
    void SetSkeletonColor(const glm::vec4& color) { _player.GetSkeleton().Color = color; }
    const glm::vec4& SkeletonColor() const { return _player.GetSkeleton().Color; }

    std::function<void(int track, const TrackEntry& entry)> OnComplete;

    Skeleton& GetSkeleton() { return _player.GetSkeleton(); }
    // Advances by `delta` seconds and poses the skeleton (Update does this).
    void Advance(float delta);

    void Awake() override;
    void Update() override;
    void Draw(const UiDrawContext& ctx) override;

private:
    void EnsureInitialized();
    std::string OwnerName() const;

    SkeletonPlayer _player;
};

} // namespace engine
