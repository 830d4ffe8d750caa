/*
 * Plays a skeleton animation inside the UI and draws it as textured quads. Update moves the
 * animation on by scaled or real frame time; Draw then walks the slots in draw order and sends one
 * quad for each slot that has a sprite and is not fully transparent. Awake and Draw both call
 * EnsureInitialized, so drawing does not depend on Awake having run first.
 */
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
    VisitSkeletonFields(v);
    v.Field("UnscaledTime", UnscaledTime);
    v.Field("UnitsPerWorldUnit", UnitsPerWorldUnit);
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
    // A zero alpha here hides the whole figure, so the slots need not be walked.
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
        // Corners come in skeleton units and are scaled to canvas units before ToPixel: at 100
        // units per world unit, a corner at (0.5, 1) becomes (50, 100).
        for (int i = 0; i < 4; ++i)
            px[i] = ctx.ToPixel(corners[static_cast<size_t>(i)] * UnitsPerWorldUnit);
        const glm::vec4 colors[4] = {color, color, color, color};
        ctx.Device->DrawQuad(sprite->Texture.get(), px, sprite->UV(), colors,
                             slot.Data->Additive ? BlendMode::Additive : BlendMode::Normal);
    }
}

} // namespace engine
