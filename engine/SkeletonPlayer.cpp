/*
 * Drives one skeleton from its animation tracks: time goes into the state, the state is applied to
 * the skeleton, and the world transforms are then recomputed from the result. Skeleton and state
 * are always handed the same data pointer, because the state's tracks hold animations found in
 * that data. The sprite cache is keyed by attachment address, so it is only good for the data
 * currently set.
 */
#include "engine/SkeletonPlayer.h"

#include "engine/Log.h"
#include "engine/Sprite.h"

#include <set>
#include <utility>
#include <vector>

namespace engine {

SkeletonPlayer::SkeletonPlayer(const SkeletonPlayer& other)
    : _skeleton(other._skeleton), _state(other._state), _initialized(other._initialized) {
    // A copied callback would report this copy's completions to the original's listener.
    _state.Complete = nullptr;
}

void SkeletonPlayer::EnsureInitialized(const AssetRef<SkeletonData>& asset, const std::string& skin,
                                       const std::string& animation, bool loop, std::string_view owner) {
    if (_initialized) return;
    // Set before the data is fetched, so data that fails to load is not asked for again on later
    // calls.
    _initialized = true;
    SkeletonData* data = asset.Get();
    _skeleton = Skeleton(data);
    _state.SetData(data);
    if (!data) return;
    if (!skin.empty() && !_skeleton.SetSkin(skin))
        Log::Warning("skeleton '{}': no skin '{}'", data->Name, skin);
    if (!animation.empty()) SetAnimation(0, animation, loop, owner);
    // Needed when the animation name is empty or unknown, since SetAnimation poses only on
    // success.
    Pose();
}

void SkeletonPlayer::Pose() {
    _state.Apply(_skeleton);
    _skeleton.UpdateWorldTransform();
}

void SkeletonPlayer::Advance(float delta) {
    _state.Update(delta);
    Pose();
}

bool SkeletonPlayer::SetAnimation(int track, std::string_view name, bool loop, std::string_view owner) {
    if (!_state.SetAnimation(track, name, loop)) {
        const SkeletonData* data = _skeleton.Data();
        if (!data) return false; // already logged when the data failed to load
        // Once per skeleton and name: callers retry every frame.
        static std::set<std::pair<const SkeletonData*, std::string>, std::less<>> reported;
        // Owner and track are not part of the key, so a second object that lacks the same
        // animation logs nothing.
        if (reported.emplace(data, std::string(name)).second)
            Log::Warning("skeleton '{}' on '{}': no animation '{}' (track {})", data->Name, owner, name,
                         track);
        return false;
    }
    Pose();
    return true;
}

bool SkeletonPlayer::HasAnimation(const SkeletonData* data, std::string_view name) {
    return data && data->FindAnimation(name);
}

float SkeletonPlayer::AnimationDuration(const SkeletonData* data, std::string_view name) {
    const Animation* animation = data ? data->FindAnimation(name) : nullptr;
    return animation ? animation->Duration : 0.0f;
}

void SkeletonPlayer::SetSkeletonData(SkeletonData* data) {
    struct Playing {
        int Track;
        std::string Name;
        bool Loop;
        float Time;
    };
    // Names are copied out first, because the animations the tracks point to belong to the old
    // data.
    std::vector<Playing> playing;
    for (int t = 0; t < SkeletonAnimationState::MAX_TRACKS; ++t)
        if (const TrackEntry* e = _state.GetCurrent(t))
            playing.push_back({t, e->Animation->Name, e->Loop, e->TrackTime});
    std::string skin = _skeleton.SkinName();
    glm::vec4 tint = _skeleton.Color;

    _sprites.clear();
    _skeleton = Skeleton(data);
    _skeleton.Color = tint;
    _state.SetData(data);
    if (!skin.empty()) _skeleton.SetSkin(skin);
    // Goes to the state directly, so a name the new data lacks is dropped without a warning.
    // "idle" at 0.4 s goes on from 0.4 s.
    for (const Playing& p : playing)
        if (_state.SetAnimation(p.Track, p.Name, p.Loop)) _state.GetCurrent(p.Track)->TrackTime = p.Time;
    Pose();
}

bool SkeletonPlayer::SetSkin(std::string_view name) {
    if (!_skeleton.SetSkin(name)) {
        if (const SkeletonData* data = _skeleton.Data())
            Log::Warning("skeleton '{}': no skin '{}'", data->Name, name);
        return false;
    }
    return true;
}

void SkeletonPlayer::SetToSetupPose() {
    _skeleton.SetToSetupPose();
    _skeleton.UpdateWorldTransform();
}

Sprite* SkeletonPlayer::SpriteFor(const AttachmentData& attachment) {
    auto it = _sprites.find(&attachment);
    if (it != _sprites.end()) return it->second;
    Sprite* sprite = Sprite::Load(attachment.Sprite);
    // A null result is stored too, so a missing sprite is not looked up again on later draws.
    _sprites.emplace(&attachment, sprite);
    return sprite;
}

} // namespace engine
