/*
 * Places a sprite in the world and hands it to the render device as a quad. WorldCorners does the
 * geometry from the sprite's size, pivot and flips and the object's matrix. Draw and OpaqueArea
 * both project its four corners with ToPixel, so the area reported as opaque matches what is
 * drawn.
 */
#include "engine/SpriteRenderer.h"

#include "engine/ComponentRegistry.h"
#include "engine/Texture.h"
#include "engine/Transform.h"

namespace engine {

SKYVANE_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Visit(FieldVisitor& v) {
    Renderer::Visit(v);
    v.Field("Sprite", SpriteRef);
    v.Field("Color", Color);
    v.Field("FlipX", FlipX);
    v.Field("FlipY", FlipY);
    v.Field("Blend", Blend);
    v.Field("Grey", Grey);
}

bool SpriteRenderer::WorldCorners(glm::vec3 out[4]) const {
    const engine::Sprite* s = GetSprite();
    if (!s || s->IsEmpty()) return false;
    glm::vec2 size = s->Size();
    // A sprite of 2 x 1 units with pivot (0.25, 0.5) spans x -0.5 to 1.5; FlipX makes that 0.5 to
    // -1.5. The corner order and UVs stay as they are, so the swapped sides mirror the picture.
    float x0 = -s->Pivot.x * size.x, x1 = x0 + size.x;
    float y0 = -s->Pivot.y * size.y, y1 = y0 + size.y;
    // Flipping mirrors about the pivot (the object's origin), as the picture turns over.
    if (FlipX) {
        x0 = -x0;
        x1 = -x1;
    }
    if (FlipY) {
        y0 = -y0;
        y1 = -y1;
    }
    glm::mat4 m = transform().LocalToWorldMatrix();
    out[0] = glm::vec3(m * glm::vec4(x0, y1, 0, 1));
    out[1] = glm::vec3(m * glm::vec4(x1, y1, 0, 1));
    out[2] = glm::vec3(m * glm::vec4(x1, y0, 0, 1));
    out[3] = glm::vec3(m * glm::vec4(x0, y0, 0, 1));
    return true;
}

void SpriteRenderer::Draw(const RenderContext& ctx) {
    if (Color.a <= 0.0f) return;
    glm::vec3 world[4];
    // False also covers a null or empty sprite, so GetSprite() can be dereferenced below.
    if (!WorldCorners(world)) return;
    glm::vec2 px[4];
    for (int i = 0; i < 4; ++i)
        px[i] = ctx.ToPixel(world[i]);
    const glm::vec4 colors[4] = {Color, Color, Color, Color};
    ctx.Device.DrawQuad(GetSprite()->Texture.get(), px, GetSprite()->UV(), colors, Blend, Grey);
    if (Flash > 0.0f) {
        const glm::vec4 glow(Flash, Flash, Flash, Color.a);
        const glm::vec4 glows[4] = {glow, glow, glow, glow};
        ctx.Device.DrawQuad(GetSprite()->Texture.get(), px, GetSprite()->UV(), glows, BlendMode::Additive,
                            true);
    }
}

bool SpriteRenderer::OpaqueArea(const RenderContext& ctx, RectF& out) const {
    // The cheap questions first: most sprites are not opaque and need no corners.
    const engine::Sprite* s = GetSprite();
    // IsOpaque does not decode, so a sprite whose pixels are still waiting for their first draw
    // counts as not opaque.
    if (Color.a < 1.0f || !s || !s->Texture || !s->Texture->IsOpaque()) return false;
    glm::vec3 world[4];
    if (!WorldCorners(world)) return false;
    glm::vec2 px[4];
    for (int i = 0; i < 4; ++i)
        px[i] = ctx.ToPixel(world[i]);
    const glm::vec4 colors[4] = {Color, Color, Color, Color};
    return ctx.Device.OpaqueArea(s->Texture.get(), px, colors, Blend, out);
}

} // namespace engine
