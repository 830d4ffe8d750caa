/*
 * Connects the shared skeleton controls to a game object. Awake triggers the authored set-up,
 * Update advances the pose by the frame's scaled time, and Draw reads that pose to emit one quad
 * for each visible slot. Bone transforms stay in skeleton space until this object's transform is
 * applied, both in Draw and in WorldPosition.
 */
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
    VisitSkeletonFields(v);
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

// Without a game object there is no transform to apply, so the skeleton-space position is returned
// as it is.
glm::vec3 SkeletonAnimation::WorldPosition(const Bone& bone) const {
    glm::vec3 local(bone.World.X, bone.World.Y, 0.0f);
    return GetGameObject() ? transform().TransformPoint(local) : local;
}

} // namespace engine

namespace engine {

void SkeletonAnimation::Draw(const RenderContext& ctx) {
    const Skeleton& skeleton = _player.GetSkeleton();
    // The skeleton's alpha is a factor of every slot's final alpha, so at zero the whole loop can
    // be skipped.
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
