#include "engine/ui/SkeletonGraphic.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RenderDevice.h"
#include "engine/Sprite.h"
#include "engine/Time.h"

namespace engine {

SKYVANE_REGISTER_COMPONENT(SkeletonGraphic);

void SkeletonGraphic::Visit(FieldVisitor& v) {
    Graphic::Visit(v);
    v.Field("SkeletonDataAsset", SkeletonDataAsset);
    v.Field("InitialSkinName", InitialSkinName);
    v.Field("AnimationName", AnimationName);
    v.Field("Loop", Loop);
    v.Field("TimeScale", TimeScale);
    v.Field("UnscaledTime", UnscaledTime);
    v.Field("UnitsPerWorldUnit", UnitsPerWorldUnit);
}

void SkeletonGraphic::EnsureInitialized() {
    _player.EnsureInitialized(SkeletonDataAsset, InitialSkinName, AnimationName, Loop, OwnerName());
}

std::string SkeletonGraphic::OwnerName() const {
    return (GetGameObject() ? gameObject().Name : std::string()) + " (UI)";
}

void SkeletonGraphic::Awake() {
    EnsureInitialized();
}

void SkeletonGraphic::Update() {
    Advance(UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void SkeletonGraphic::Advance(float delta) {
    EnsureInitialized();
    _player.State().Complete = [this](int track, const TrackEntry& entry) {
        if (OnComplete) OnComplete(track, entry);
    };
    _player.Advance(delta * TimeScale);
}

bool SkeletonGraphic::SetAnimation(int track, std::string_view name, bool loop) {
    EnsureInitialized();
    return _player.SetAnimation(track, name, loop, OwnerName());
}

void SkeletonGraphic::ClearTracks() {
    _player.State().ClearTracks();
}

void SkeletonGraphic::ClearTrack(int track) {
    _player.State().ClearTrack(track);
}

bool SkeletonGraphic::HasAnimation(std::string_view name) const {
    return SkeletonPlayer::HasAnimation(_player.DataFor(SkeletonDataAsset), name);
}

float SkeletonGraphic::AnimationDuration(std::string_view name) const {
    return SkeletonPlayer::AnimationDuration(_player.DataFor(SkeletonDataAsset), name);
}

void SkeletonGraphic::SetSkeletonData(SkeletonData* data) {
    EnsureInitialized();
    SkeletonDataAsset.Set(data, data ? data->Name : std::string());
    _player.SetSkeletonData(data);
}

bool SkeletonGraphic::SetSkin(std::string_view name) {
    EnsureInitialized();
    return _player.SetSkin(name);
}

void SkeletonGraphic::SetSlotsToSetupPose() {
    EnsureInitialized();
    _player.GetSkeleton().SetSlotsToSetupPose();
}

void SkeletonGraphic::SetToSetupPose() {
    EnsureInitialized();
    _player.SetToSetupPose();
}

glm::vec3 SkeletonGraphic::WorldPosition(const Bone& bone) const {
    glm::vec3 local(bone.World.X * UnitsPerWorldUnit, bone.World.Y * UnitsPerWorldUnit, 0.0f);
    return GetGameObject() ? transform().TransformPoint(local) : local;
}

void SkeletonGraphic::Draw(const UiDrawContext& ctx) {
    EnsureInitialized();
    const Skeleton& skeleton = _player.GetSkeleton();
    if (skeleton.IsEmpty() || !ctx.Device) return;
    glm::vec4 outer = FinalColor();
    outer.a *= ctx.Alpha;
    if (outer.a <= 0.0f || skeleton.Color.a <= 0.0f) return;
    for (const Slot& slot : skeleton.DrawOrder()) {
        const AttachmentData* attachment = skeleton.GetAttachment(slot);
        if (!attachment) continue;
        Sprite* sprite = _player.SpriteFor(*attachment);
        if (!sprite || sprite->IsEmpty()) continue;
        glm::vec4 color = skeleton.FinalColor(slot, *attachment) * outer;
        if (color.a <= 0.0f) continue;
        auto corners = skeleton.QuadCorners(slot, *attachment, sprite->Size(), sprite->Pivot);
        glm::vec2 px[4];
        for (int i = 0; i < 4; ++i)
            px[i] = ctx.ToPixel(corners[static_cast<size_t>(i)] * UnitsPerWorldUnit);
        const glm::vec4 colors[4] = {color, color, color, color};
        ctx.Device->DrawQuad(sprite->Texture.get(), px, sprite->UV(), colors,
                             slot.Data->Additive ? BlendMode::Additive : BlendMode::Normal);
    }
}

} // namespace engine
