#pragma once
// Draws a sprite at its object's transform: tinted by Color (alpha included), mirrored with
// FlipX/FlipY about the pivot, blended normally or additively (glows), optionally in the
// grey "locked" look, in sorting order with every other renderer (Renderer.h).
#include "engine/AssetRef.h"
#include "engine/RenderDevice.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

#include <glm/vec4.hpp>

namespace engine {

class SpriteRenderer : public Renderer {
    SKYVANE_COMPONENT(SpriteRenderer)
public:
    AssetRef<engine::Sprite> SpriteRef; // content field "Sprite"
    glm::vec4 Color{1.0f};
    bool FlipX = false;
    bool FlipY = false;
    BlendMode Blend = BlendMode::Normal;
    bool Grey = false;
    // 0..1: the picture glows white (a hit): drawn again, its grey added on top at this
    // strength. Set by the game, not authored.
    float Flash = 0.0f;
    void Visit(FieldVisitor& v) override;

    // Null: nothing is drawn.
    engine::Sprite* GetSprite() const { return SpriteRef.Get(); }
    void SetSprite(engine::Sprite* sprite) { SpriteRef.Set(sprite, sprite ? sprite->Name : std::string()); }

    // The four corners in world space (top-left, top-right, bottom-right, bottom-left of the
    // picture); false without a sprite.
    bool WorldCorners(glm::vec3 out[4]) const;

    void Draw(const RenderContext& context) override;
    bool OpaqueArea(const RenderContext& context, RectF& out) const override;
};

} // namespace engine
