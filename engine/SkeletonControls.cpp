/*
 * Passes the controls shared by the skeleton components on to their SkeletonPlayer. Most calls
 * that change the pose or start something run EnsureInitialized first, so the authored set-up is
 * in place before they act and cannot override them later. OwnerName comes from the concrete
 * component and is handed over for naming the skeleton in the log.
 */
#include "engine/SkeletonControls.h"

#include "engine/Fields.h"

namespace engine {

void SkeletonControls::VisitSkeletonFields(FieldVisitor& v) {
    v.Field("SkeletonDataAsset", SkeletonDataAsset);
    v.Field("InitialSkinName", InitialSkinName);
    v.Field("AnimationName", AnimationName);
    v.Field("Loop", Loop);
    v.Field("TimeScale", TimeScale);
}

void SkeletonControls::EnsureInitialized() {
    _player.EnsureInitialized(SkeletonDataAsset, InitialSkinName, AnimationName, Loop, OwnerName());
}

void SkeletonControls::Advance(float delta) {
    EnsureInitialized();
    // Bound here, not at creation: a copied component must report to itself.
    _player.State().Complete = [this](int track, const TrackEntry& entry) {
        if (OnComplete) OnComplete(track, entry);
    };
    _player.Advance(delta * TimeScale);
}

bool SkeletonControls::SetAnimation(int track, std::string_view name, bool loop) {
    EnsureInitialized();
    return _player.SetAnimation(track, name, loop, OwnerName());
}

void SkeletonControls::ClearTracks() {
    _player.State().ClearTracks();
}

void SkeletonControls::ClearTrack(int track) {
    _player.State().ClearTrack(track);
}

// Being const, this cannot run the set-up; it hands the asset field to the player to find the data
// instead.
bool SkeletonControls::HasAnimation(std::string_view name) const {
    return SkeletonPlayer::HasAnimation(_player.DataFor(SkeletonDataAsset), name);
}

float SkeletonControls::AnimationDuration(std::string_view name) const {
    return SkeletonPlayer::AnimationDuration(_player.DataFor(SkeletonDataAsset), name);
}

void SkeletonControls::SetSkeletonData(SkeletonData* data) {
    // The authored set-up is read only once, so it is used up here; otherwise a later first call
    // could put it over the data given now.
    EnsureInitialized();
    SkeletonDataAsset.Set(data, data ? data->Name : std::string());
    _player.SetSkeletonData(data);
}

bool SkeletonControls::SetSkin(std::string_view name) {
    EnsureInitialized();
    return _player.SetSkin(name);
}

void SkeletonControls::SetSlotsToSetupPose() {
    EnsureInitialized();
    _player.GetSkeleton().SetSlotsToSetupPose();
}

void SkeletonControls::SetToSetupPose() {
    EnsureInitialized();
    _player.SetToSetupPose();
}

} // namespace engine
