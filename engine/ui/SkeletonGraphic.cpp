#include "engine/ui/SkeletonGraphic.h"

#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RenderDevice.h"
#include "engine/Sprite.h"
#include "engine/Time.h"

#include <set>
#include <utility>
#include <vector>

namespace engine {

SKYVANE_REGISTER_COMPONENT(SkeletonGraphic);

SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& other)
    : Graphic(other), SkeletonDataAsset(other.SkeletonDataAsset), InitialSkinName(other.InitialSkinName),
      AnimationName(other.AnimationName), Loop(other.Loop), TimeScale(other.TimeScale),
      UnscaledTime(other.UnscaledTime), UnitsPerWorldUnit(other.UnitsPerWorldUnit),
      _skeleton(other._skeleton), _state(other._state), _initialized(other._initialized) {
    // The copy reports completions to its own callback.
    _state.Complete = nullptr;
}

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

void SkeletonGraphic::Awake() {
    EnsureInitialized();
}

void SkeletonGraphic::Update() {
    Advance(UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void SkeletonGraphic::Pose() {
    _state.Apply(_skeleton);
    _skeleton.UpdateWorldTransform();
}

void SkeletonGraphic::Advance(float delta) {
    EnsureInitialized();
    _state.Complete = [this](int track, const TrackEntry& entry) {
        if (OnComplete) OnComplete(track, entry);
    };
    _state.Update(delta * TimeScale);
    Pose();
}

bool SkeletonGraphic::SetAnimation(int track, std::string_view name, bool loop) {
    EnsureInitialized();
    if (!_state.SetAnimation(track, name, loop)) {
        const SkeletonData* data = _skeleton.Data();
        if (!data) return false;
        static std::set<std::pair<const SkeletonData*, std::string>, std::less<>> reported;
        if (reported.emplace(data, std::string(name)).second)
            Log::Warning("skeleton '{}' on '{}' (UI): no animation '{}' (track {})", data->Name,
                         GetGameObject() ? gameObject().Name : std::string(), name, track);
        return false;
    }
    Pose();
    return true;
}

void SkeletonGraphic::ClearTracks() {
    _state.ClearTracks();
}

void SkeletonGraphic::ClearTrack(int track) {
    _state.ClearTrack(track);
}

bool SkeletonGraphic::HasAnimation(std::string_view name) const {
    const SkeletonData* data = _initialized ? _skeleton.Data() : SkeletonDataAsset.Get();
    return data && data->FindAnimation(name);
}

float SkeletonGraphic::AnimationDuration(std::string_view name) const {
    const SkeletonData* data = _initialized ? _skeleton.Data() : SkeletonDataAsset.Get();
    const Animation* animation = data ? data->FindAnimation(name) : nullptr;
    return animation ? animation->Duration : 0.0f;
}

void SkeletonGraphic::SetSkeletonData(SkeletonData* data) {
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

bool SkeletonGraphic::SetSkin(std::string_view name) {
    EnsureInitialized();
    if (!_skeleton.SetSkin(name)) {
        if (const SkeletonData* data = _skeleton.Data())
            Log::Warning("skeleton '{}': no skin '{}'", data->Name, name);
        return false;
    }
    return true;
}

void SkeletonGraphic::SetSlotsToSetupPose() {
    EnsureInitialized();
    _skeleton.SetSlotsToSetupPose();
}

void SkeletonGraphic::SetToSetupPose() {
    EnsureInitialized();
    _skeleton.SetToSetupPose();
    _skeleton.UpdateWorldTransform();
}

glm::vec3 SkeletonGraphic::WorldPosition(const Bone& bone) const {
    glm::vec3 local(bone.World.X * UnitsPerWorldUnit, bone.World.Y * UnitsPerWorldUnit, 0.0f);
    return GetGameObject() ? transform().TransformPoint(local) : local;
}

Sprite* SkeletonGraphic::SpriteFor(const AttachmentData& attachment) {
    auto it = _sprites.find(&attachment);
    if (it != _sprites.end()) return it->second;
    Sprite* sprite = Sprite::Load(attachment.Sprite);
    _sprites.emplace(&attachment, sprite);
    return sprite;
}

void SkeletonGraphic::Draw(const UiDrawContext& ctx) {
    EnsureInitialized();
    if (_skeleton.IsEmpty() || !ctx.Device) return;
    glm::vec4 outer = FinalColor();
    outer.a *= ctx.Alpha;
    if (outer.a <= 0.0f || _skeleton.Color.a <= 0.0f) return;
    for (const Slot& slot : _skeleton.DrawOrder()) {
        const AttachmentData* attachment = _skeleton.GetAttachment(slot);
        if (!attachment) continue;
        Sprite* sprite = SpriteFor(*attachment);
        if (!sprite || sprite->IsEmpty()) continue;
        glm::vec4 color = _skeleton.FinalColor(slot, *attachment) * outer;
        if (color.a <= 0.0f) continue;
        auto corners = _skeleton.QuadCorners(slot, *attachment, sprite->Size(), sprite->Pivot);
        glm::vec2 px[4];
        for (int i = 0; i < 4; ++i)
            px[i] = ctx.ToPixel(corners[static_cast<size_t>(i)] * UnitsPerWorldUnit);
        const glm::vec4 colors[4] = {color, color, color, color};
        ctx.Device->DrawQuad(sprite->Texture.get(), px, sprite->UV(), colors,
                             slot.Data->Additive ? BlendMode::Additive : BlendMode::Normal);
    }
}

} // namespace engine
