/*
 * Keeps a rasterised picture of the text and draws it centred on the object. Draw works out the
 * font's pixel size from the current field scale and calls Render when that size or the text
 * differs from what was last rendered. Render then fills _texture, or clears it when there is
 * nothing to show.
 */
#include "engine/TextRenderer.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/RenderDevice.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace engine {

SKYVANE_REGISTER_COMPONENT(TextRenderer);

namespace {
uint64_t g_renders = 0;
} // namespace

// The picture is left out because Render replaces a texture's contents in place: two renderers
// sharing one would change each other's text.
TextRenderer::TextRenderer(const TextRenderer& other)
    : Renderer(other), Font(other.Font), Bold(other.Bold), FontSize(other.FontSize), Color(other.Color),
      _text(other._text) {}

uint64_t TextRenderer::RenderCount() {
    return g_renders;
}

void TextRenderer::Visit(FieldVisitor& v) {
    Renderer::Visit(v);
    v.Field("Text", _text);
    v.Field("Font", Font);
    v.Field("Bold", Bold);
    v.Field("FontSize", FontSize);
    v.Field("Color", Color);
}

void TextRenderer::Render(int pixelSize) {
    _renderedText = _text;
    _renderedSize = pixelSize;
    ++g_renders;
    _TTF_Font* font = FontLibrary::Get(Font, Bold, pixelSize);
    if (!font || _text.empty()) {
        _texture.reset();
        return;
    }
    // Rendered white; the colour is applied when drawn, so a tint change costs no new picture.
    SDL_Surface* run = TTF_RenderUTF8_Blended(font, _text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!run) {
        _texture.reset();
        return;
    }
    // When conversion makes a second surface, the first must be freed here; when none is needed,
    // both names point to the same surface and it must survive.
    SDL_Surface* argb = run->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? run
                            : SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb != run) SDL_FreeSurface(run);
    if (!argb) {
        _texture.reset();
        return;
    }
    // Either call takes over the surface, so it is not freed here.
    if (_texture)
        _texture->Replace(argb);
    else
        _texture = Texture::FromSurface(argb);
}

void TextRenderer::Draw(const RenderContext& ctx) {
    if (_text.empty() || Color.a <= 0.0f) return;
    const float scale = ctx.PixelsPerUnit / DESIGN_PIXELS_PER_UNIT;
    // At 150 pixels per unit the scale is 1.5, so FontSize 28 becomes 42; the minimum of 1 keeps
    // the size valid on a tiny field.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(FontSize) * scale)));
    if (!_texture || _renderedText != _text || _renderedSize != pixelSize) Render(pixelSize);
    if (!_texture) return;
    const glm::vec2 at = ctx.ToPixel(transform().Position());
    const float w = static_cast<float>(_texture->Width()), h = static_cast<float>(_texture->Height());
    // Whole-pixel positions keep the glyphs from being blurred by filtering.
    RectF dst{std::round(at.x - w * 0.5f), std::round(at.y - h * 0.5f), w, h};
    DrawParams params;
    params.Color = Color;
    ctx.Device.DrawTexture(*_texture, nullptr, dst, params);
}

} // namespace engine
