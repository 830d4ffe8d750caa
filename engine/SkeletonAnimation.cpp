#include "engine/SkeletonAnimation.h"

#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RenderDevice.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <set>
#include <utility>
#include <vector>

namespace engine {

SKYVANE_REGISTER_COMPONENT(SkeletonAnimation);

void SkeletonAnimation::Visit(FieldVisitor& v) {
    Renderer::Visit(v);
    v.Field("SkeletonDataAsset", SkeletonDataAsset);
    v.Field("InitialSkinName", InitialSkinName);
    v.Field("AnimationName", AnimationName);
    v.Field("Loop", Loop);
    v.Field("TimeScale", TimeScale);
}

void SkeletonAnimation::EnsureInitialized() {
    if (_initialized) return;
    _initialized = true;
    SkeletonData* data = SkeletonDataAsset.Get();
    _skeleton = Skeleton(data);
    _state.SetData(data);
    if (!data) return;
    if (!InitialSkinName.empty() && !_skeleton.SetSkin(InitialSkinName))
        Log::Warning("skeleton '{}': no skin '{}'", data->Name, InitialSkinName);
    if (!AnimationName.empty()) SetAnimation(0, AnimationName, Loop);
    Pose();
}

void SkeletonAnimation::Awake() {
    EnsureInitialized();
}

void SkeletonAnimation::Update() {
    Advance(Time::deltaTime());
}

void SkeletonAnimation::Pose() {
    _state.Apply(_skeleton);
    _skeleton.UpdateWorldTransform();
}

void SkeletonAnimation::Advance(float delta) {
    EnsureInitialized();
    // Bound here, not at creation: a copied component must report to itself.
    _state.Complete = [this](int track, const TrackEntry& entry) {
        if (OnComplete) OnComplete(track, entry);
    };
    _state.Update(delta * TimeScale);
    Pose();
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    EnsureInitialized();
    if (!_state.SetAnimation(track, name, loop)) {
        const SkeletonData* data = _skeleton.Data();
        if (!data) return false; // already logged when the data failed to load
        // Once per skeleton and name: callers retry every frame.
        static std::set<std::pair<const SkeletonData*, std::string>, std::less<>> reported;
        if (reported.emplace(data, std::string(name)).second)
            Log::Warning("skeleton '{}' on '{}': no animation '{}' (track {})", data->Name,
                         GetGameObject() ? gameObject().Name : std::string(), name, track);
        return false;
    }
    Pose();
    return true;
}

void SkeletonAnimation::ClearTracks() {
    _state.ClearTracks();
}

void SkeletonAnimation::ClearTrack(int track) {
    _state.ClearTrack(track);
}

bool SkeletonAnimation::HasAnimation(std::string_view name) const {
    const SkeletonData* data = _initialized ? _skeleton.Data() : SkeletonDataAsset.Get();
    return data && data->FindAnimation(name);
}

float SkeletonAnimation::AnimationDuration(std::string_view name) const {
    const SkeletonData* data = _initialized ? _skeleton.Data() : SkeletonDataAsset.Get();
    const Animation* animation = data ? data->FindAnimation(name) : nullptr;
    return animation ? animation->Duration : 0.0f;
}

void SkeletonAnimation::SetSkeletonData(SkeletonData* data) {
    EnsureInitialized();
    struct Playing {
        int Track;
        std::string Name;
        bool Loop;
        float Time;
    };
    std::vector<Playing> playing;
    for (int t = 0; t < SkeletonAnimationState::MAX_TRACKS; ++t)
        if (const TrackEntry* e = _state.GetCurrent(t))
            playing.push_back({t, e->Animation->Name, e->Loop, e->TrackTime});
    std::string skin = _skeleton.SkinName();
    glm::vec4 tint = _skeleton.Color;

    SkeletonDataAsset.Set(data, data ? data->Name : std::string());
    _sprites.clear();
    _skeleton = Skeleton(data);
    _skeleton.Color = tint;
    _state.SetData(data);
    if (!skin.empty()) _skeleton.SetSkin(skin);
    for (const Playing& p : playing)
        if (_state.SetAnimation(p.Track, p.Name, p.Loop)) _state.GetCurrent(p.Track)->TrackTime = p.Time;
    Pose();
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
    EnsureInitialized();
    if (!_skeleton.SetSkin(name)) {
        if (const SkeletonData* data = _skeleton.Data())
            Log::Warning("skeleton '{}': no skin '{}'", data->Name, name);
        return false;
    }
    return true;
}

void SkeletonAnimation::SetSlotsToSetupPose() {
    EnsureInitialized();
    _skeleton.SetSlotsToSetupPose();
}

void SkeletonAnimation::SetToSetupPose() {
    EnsureInitialized();
    _skeleton.SetToSetupPose();
    _skeleton.UpdateWorldTransform();
}

glm::vec3 SkeletonAnimation::WorldPosition(const Bone& bone) const {
    glm::vec3 local(bone.World.X, bone.World.Y, 0.0f);
    return GetGameObject() ? transform().TransformPoint(local) : local;
}

} // namespace engine

namespace engine {

Sprite* SkeletonAnimation::SpriteFor(const AttachmentData& attachment) {
    auto it = _sprites.find(&attachment);
    if (it != _sprites.end()) return it->second;
    Sprite* sprite = Sprite::Load(attachment.Sprite);
    _sprites.emplace(&attachment, sprite);
    return sprite;
}

void SkeletonAnimation::Draw(const RenderContext& ctx) {
    if (_skeleton.IsEmpty() || _skeleton.Color.a <= 0.0f) return;
    const glm::mat4 toWorld = transform().LocalToWorldMatrix();
    for (const Slot& slot : _skeleton.DrawOrder()) {
        const AttachmentData* attachment = _skeleton.GetAttachment(slot);
        if (!attachment) continue;
        Sprite* sprite = SpriteFor(*attachment);
        if (!sprite || sprite->IsEmpty()) continue;
        glm::vec4 color = _skeleton.FinalColor(slot, *attachment);
        if (color.a <= 0.0f) continue;
        // The picture around its pivot, placed by the bone, then by this object.
        auto corners = _skeleton.QuadCorners(slot, *attachment, sprite->Size(), sprite->Pivot);
        glm::vec2 px[4];
        for (int i = 0; i < 4; ++i)
            px[i] = ctx.ToPixel(glm::vec3(toWorld * glm::vec4(corners[i], 0.0f, 1.0f)));
        const glm::vec4 colors[4] = {color, color, color, color};
        ctx.Device.DrawQuad(sprite->Texture.get(), px, sprite->UV(), colors,
                            slot.Data->Additive ? BlendMode::Additive : BlendMode::Normal);
    }
}

} // namespace engine
