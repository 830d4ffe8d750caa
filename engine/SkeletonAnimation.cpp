#include "engine/SkeletonAnimation.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RenderDevice.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/Transform.h"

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
    _player.EnsureInitialized(SkeletonDataAsset, InitialSkinName, AnimationName, Loop, OwnerName());
}

std::string SkeletonAnimation::OwnerName() const {
    return GetGameObject() ? gameObject().Name : std::string();
}

void SkeletonAnimation::Awake() {
    EnsureInitialized();
}

void SkeletonAnimation::Update() {
    Advance(Time::deltaTime());
}

void SkeletonAnimation::Advance(float delta) {
    EnsureInitialized();
    // Bound here, not at creation: a copied component must report to itself.
    _player.State().Complete = [this](int track, const TrackEntry& entry) {
        if (OnComplete) OnComplete(track, entry);
    };
    _player.Advance(delta * TimeScale);
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    EnsureInitialized();
    return _player.SetAnimation(track, name, loop, OwnerName());
}

void SkeletonAnimation::ClearTracks() {
    _player.State().ClearTracks();
}

void SkeletonAnimation::ClearTrack(int track) {
    _player.State().ClearTrack(track);
}

bool SkeletonAnimation::HasAnimation(std::string_view name) const {
    return SkeletonPlayer::HasAnimation(_player.DataFor(SkeletonDataAsset), name);
}

float SkeletonAnimation::AnimationDuration(std::string_view name) const {
    return SkeletonPlayer::AnimationDuration(_player.DataFor(SkeletonDataAsset), name);
}

void SkeletonAnimation::SetSkeletonData(SkeletonData* data) {
    EnsureInitialized();
    SkeletonDataAsset.Set(data, data ? data->Name : std::string());
    _player.SetSkeletonData(data);
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
    EnsureInitialized();
    return _player.SetSkin(name);
}

void SkeletonAnimation::SetSlotsToSetupPose() {
    EnsureInitialized();
    _player.GetSkeleton().SetSlotsToSetupPose();
}

void SkeletonAnimation::SetToSetupPose() {
    EnsureInitialized();
    _player.SetToSetupPose();
}

glm::vec3 SkeletonAnimation::WorldPosition(const Bone& bone) const {
    glm::vec3 local(bone.World.X, bone.World.Y, 0.0f);
    return GetGameObject() ? transform().TransformPoint(local) : local;
}

} // namespace engine

namespace engine {

void SkeletonAnimation::Draw(const RenderContext& ctx) {
    const Skeleton& skeleton = _player.GetSkeleton();
    if (skeleton.IsEmpty() || skeleton.Color.a <= 0.0f) return;
    const glm::mat4 toWorld = transform().LocalToWorldMatrix();
    for (const Slot& slot : skeleton.DrawOrder()) {
        const AttachmentData* attachment = skeleton.GetAttachment(slot);
        if (!attachment) continue;
        Sprite* sprite = _player.SpriteFor(*attachment);
        if (!sprite || sprite->IsEmpty()) continue;
        glm::vec4 color = skeleton.FinalColor(slot, *attachment);
        if (color.a <= 0.0f) continue;
        // The picture around its pivot, placed by the bone, then by this object.
        auto corners = skeleton.QuadCorners(slot, *attachment, sprite->Size(), sprite->Pivot);
        glm::vec2 px[4];
        for (int i = 0; i < 4; ++i)
            px[i] = ctx.ToPixel(glm::vec3(toWorld * glm::vec4(corners[i], 0.0f, 1.0f)));
        const glm::vec4 colors[4] = {color, color, color, color};
        ctx.Device.DrawQuad(sprite->Texture.get(), px, sprite->UV(), colors,
                            slot.Data->Additive ? BlendMode::Additive : BlendMode::Normal);
    }
}

} // namespace engine
