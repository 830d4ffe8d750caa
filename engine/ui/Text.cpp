/*
 * Draws a text by rendering it once into a texture and reusing that while nothing that shapes the
 * picture changes. Each Draw gathers those inputs, converted to frame pixels, into a Key; when it
 * differs from the last one, Render lays the text out, composes its pieces on a surface, adds the
 * outline and updates the texture. Tint and alpha are applied when the texture is drawn, so fades
 * and press looks need no new render. A change of colour, scale or wording does.
 */
#include "engine/ui/Text.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/RenderDevice.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextMarkup.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace engine {

SKYVANE_REGISTER_COMPONENT(Text);

namespace {
// Counts Render calls over all texts, including those that end without a picture.
uint64_t g_renders = 0;

// One finished layout, measured in pixels. The font is borrowed from FontLibrary and must not be
// closed here; it travels with the lines because they were measured with it.
struct Laid {
    TTF_Font* Font = nullptr;
    std::vector<TextLine> Lines;
    int Width = 0, Height = 0, LineSkip = 0;
};

// Breaks the text into lines at one pixel size and measures the whole. Returns false only when the
// font is unavailable, leaving out empty. Callers pass a wrapPixels of 0 when the text should not
// wrap.
bool LayOut(const std::string& text, const std::string& family, bool bold, bool rich, int pixelSize,
            int wrapPixels, float lineSpacing, const glm::vec3& color, Laid& out) {
    out = Laid{};
    out.Font = FontLibrary::Get(family, bold, pixelSize);
    if (!out.Font) return false;
    glm::vec4 base(color, 1.0f);
    std::vector<TextRun> runs = rich ? ParseMarkup(text, base) : std::vector<TextRun>{{text, base}};
    TTF_Font* font = out.Font;
    auto measure = [font](std::string_view s) {
        if (s.empty()) return 0.0f;
        // TTF_SizeUTF8 needs a terminated string, which a string_view does not promise, so the
        // piece is copied.
        std::string tmp(s);
        int w = 0, h = 0;
        TTF_SizeUTF8(font, tmp.c_str(), &w, &h);
        return static_cast<float>(w);
    };
    out.Lines = LayoutLines(runs, static_cast<float>(wrapPixels), measure);
    float width = 0.0f;
    for (auto& l : out.Lines)
        width = std::max(width, l.Width);
    out.Width = static_cast<int>(std::ceil(width));
    out.LineSkip = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * lineSpacing)));
    int lines = static_cast<int>(out.Lines.size());
    // The last line counts with the full font height, the others with the line skip: three lines
    // with a skip of 24 and a height of 22 give 2 * 24 + 22 = 70.
    out.Height = lines > 0 ? (lines - 1) * out.LineSkip + TTF_FontHeight(font) : 0;
    return true;
}

// Copies a rendered run into the text's picture, keeping whichever pixel is more opaque where
// two runs' boxes overlap by a pixel of overhang.
void Compose(SDL_Surface* dst, SDL_Surface* src, int x0, int y0) {
    for (int y = 0; y < src->h; ++y) {
        int dy = y0 + y;
        if (dy < 0 || dy >= dst->h) continue;
        auto* s =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            int dx = x0 + x;
            if (dx < 0 || dx >= dst->w) continue;
            // Both surfaces must be ARGB8888, where the top byte is alpha. On equal alpha the
            // pixel already there stays.
            if ((s[x] >> 24) > (d[dx] >> 24)) d[dx] = s[x];
        }
    }
}

} // namespace

// The rendered picture and its key are left out, since they are a cache of these fields. The list
// is written by hand, so a new authored field must be added here or copies lose it.
Text::Text(const Text& other)
    : Graphic(other), Font(other.Font), Bold(other.Bold), FontSize(other.FontSize),
      Alignment(other.Alignment), HorizontalOverflow(other.HorizontalOverflow),
      LineSpacing(other.LineSpacing), RichText(other.RichText), BestFit(other.BestFit),
      MinSize(other.MinSize), Outline(other.Outline), OutlineColor(other.OutlineColor), _text(other._text) {}

void Text::Visit(FieldVisitor& v) {
    Graphic::Visit(v);
    v.Field("Text", _text);
    v.Field("Font", Font);
    v.Field("Bold", Bold);
    v.Field("FontSize", FontSize);
    v.Field("Alignment", Alignment);
    v.Field("HorizontalOverflow", HorizontalOverflow);
    v.Field("LineSpacing", LineSpacing);
    v.Field("RichText", RichText);
    v.Field("BestFit", BestFit);
    v.Field("MinSize", MinSize);
    v.Field("Outline", Outline);
    v.Field("OutlineColor", OutlineColor);
}

uint64_t Text::RenderCount() {
    return g_renders;
}

// Measures with FontSize taken as pixels, so the result is in canvas units whatever the screen
// scale. Wrapping uses the rectangle's current width; BestFit and Outline play no part. Nothing is
// cached: each call on a non-empty text is a full layout.
glm::vec2 Text::PreferredSize() {
    RectTransform* rt = GetRectTransform();
    int wrap = 0;
    if (rt && HorizontalOverflow == TextWrap::Wrap) wrap = static_cast<int>(std::lround(rt->GetRect().Width));
    Laid laid;
    if (_text.empty() || !LayOut(_text, Font, Bold, RichText, std::max(1, FontSize), wrap, LineSpacing,
                                 glm::vec3(Color), laid))
        return glm::vec2(0.0f);
    return {static_cast<float>(laid.Width), static_cast<float>(laid.Height)};
}

void Text::Render(const Key& key, float pixelScale) {
    ++g_renders;
    // The key is stored before anything can fail, so a text that cannot be rendered is not tried
    // again every frame, only when its key changes.
    _key = key;
    _haveKey = true;
    Laid laid;
    int size = key.PixelSize;
    bool ok = LayOut(key.Text, key.Font, key.Bold, key.Rich, size, key.WrapPixels, key.LineSpacing, key.Color,
                     laid);
    if (ok && key.BestFit) {
        // Largest size that fits, found by halving: each try is a full layout.
        auto fits = [&](const Laid& l) {
            // A wrapped text was already broken to the width, so only its height is tested.
            return l.Height <= key.FitHeightPixels && (key.WrapPixels > 0 || l.Width <= key.FitWidthPixels);
        };
        int lo = std::max(1, key.MinPixelSize), hi = size;
        if (!fits(laid)) {
            Laid best;
            bool found = LayOut(key.Text, key.Font, key.Bold, key.Rich, lo, key.WrapPixels, key.LineSpacing,
                                key.Color, best);
            int bestSize = lo;
            // lo is the best size so far and hi one that does not fit. With a minimum of 10 and a
            // size of 20 that is too big: 15 fits, 17 does not, 16 fits, and the search ends at
            // 16. If nothing larger fits, the minimum is used even when it overflows.
            while (found && lo < hi - 1) {
                int mid = (lo + hi) / 2;
                Laid tryLaid;
                if (!LayOut(key.Text, key.Font, key.Bold, key.Rich, mid, key.WrapPixels, key.LineSpacing,
                            key.Color, tryLaid))
                    break;
                if (fits(tryLaid)) {
                    lo = mid;
                    best = std::move(tryLaid);
                    bestSize = mid;
                } else {
                    hi = mid;
                }
            }
            if (found) {
                // The layout brings its own font along, so the pieces below are rendered at the
                // size they were measured at.
                laid = std::move(best);
                size = bestSize;
            }
        }
    }
    // Back from pixels to canvas units: 30 pixels at a scale of 1.5 is size 20.
    _usedSize = pixelScale > 0.0f ? static_cast<int>(std::lround(size / pixelScale)) : size;
    if (!ok || laid.Width <= 0 || laid.Height <= 0) {
        _texture.reset();
        return;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, laid.Width, laid.Height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        _texture.reset();
        return;
    }
    // Starts fully transparent, so Compose accepts any pixel with some opacity.
    SDL_FillRect(surface, nullptr, 0);
    int column = static_cast<int>(key.Alignment) % 3; // 0 left, 1 centre, 2 right
    for (size_t i = 0; i < laid.Lines.size(); ++i) {
        const TextLine& line = laid.Lines[i];
        // Lines are aligned within the picture, as wide as its widest line; Draw aligns the
        // picture in the rectangle. A centred line of 60 in a picture of 100 starts at 20.
        float x0 = column == 0   ? 0.0f
                   : column == 1 ? (laid.Width - line.Width) * 0.5f
                                 : laid.Width - line.Width;
        int y = static_cast<int>(i) * laid.LineSkip;
        for (const auto& piece : line.Pieces) {
            if (piece.Text.empty()) continue;
            auto c8 = [](float v) {
                return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            SDL_Color col{c8(piece.Color.r), c8(piece.Color.g), c8(piece.Color.b), c8(piece.Color.a)};
            SDL_Surface* run = TTF_RenderUTF8_Blended(laid.Font, piece.Text.c_str(), col);
            if (!run) continue;
            SDL_Surface* argb = run->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? run
                                    : SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb) {
                SDL_LockSurface(argb);
                Compose(surface, argb, static_cast<int>(std::lround(x0 + piece.X)), y);
                SDL_UnlockSurface(argb);
            }
            // When no conversion was needed argb is run itself, so it is freed only once.
            if (argb && argb != run) SDL_FreeSurface(argb);
            SDL_FreeSurface(run);
        }
    }
    if (key.OutlinePixels > 0) surface = Outlined(surface, key.OutlinePixels, key.OutlineColor);
    if (!surface) {
        _texture.reset();
        return;
    }
    if (_texture)
        _texture->Replace(surface);
    else
        _texture = Texture::FromSurface(surface);
}

// Takes over the surface: it returns a new one and frees the old, or hands the same one back when
// the new one cannot be made. The result is larger by `pixels` on every side, so 100 x 30 with 2
// becomes 104 x 34.
SDL_Surface* Text::Outlined(SDL_Surface* surface, int pixels, glm::vec4 color) {
    const int w = surface->w + 2 * pixels, h = surface->h + 2 * pixels;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return surface;
    auto pixel = [](SDL_Surface* s, int x, int y) -> uint32_t& {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
    };
    // The ring: the glyphs' coverage grown by a disc of `pixels`, in the outline colour.
    std::vector<uint8_t> cover(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            uint8_t a = static_cast<uint8_t>(pixel(surface, x, y) >> 24);
            if (a == 0) continue;
            for (int dy = -pixels; dy <= pixels; ++dy)
                for (int dx = -pixels; dx <= pixels; ++dx) {
                    // The extra `pixels` in the limit rounds the disc outward. For 1 the limit is
                    // 2, so diagonal neighbours count; for 2 it is 6, so (2, 1) is in and (2, 2)
                    // is out.
                    if (dx * dx + dy * dy > pixels * pixels + pixels) continue;
                    uint8_t& c = cover[static_cast<size_t>(y + pixels + dy) * w + (x + pixels + dx)];
                    // The maximum, not the sum, keeps soft glyph edges soft where many discs
                    // overlap.
                    c = std::max(c, a);
                }
        }
    auto c8 = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const uint32_t rgb = (c8(color.r) << 16) | (c8(color.g) << 8) | c8(color.b);
    const float ringAlpha = std::clamp(color.a, 0.0f, 1.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float ra = cover[static_cast<size_t>(y) * w + x] / 255.0f * ringAlpha;
            uint32_t src = (x >= pixels && y >= pixels && x < pixels + surface->w && y < pixels + surface->h)
                               ? pixel(surface, x - pixels, y - pixels)
                               : 0u;
            float ta = (src >> 24) / 255.0f;
            // The glyph over the ring (straight alpha).
            float a = ta + ra * (1.0f - ta);
            // Nothing covers this pixel; leaving here also avoids dividing by zero below.
            if (a <= 0.0f) {
                pixel(out, x, y) = 0;
                continue;
            }
            uint32_t px = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                float tc = ((src >> shift) & 0xFF) / 255.0f, rc = ((rgb >> shift) & 0xFF) / 255.0f;
                // Each colour is weighted by its share of the coverage, then divided by the total
                // because the result is stored unmultiplied. A half-opaque glyph pixel over a full
                // ring gives a = 1 and an even mix of both colours.
                px |= c8((tc * ta + rc * ra * (1.0f - ta)) / a) << shift;
            }
            pixel(out, x, y) = px | (c8(a) << 24);
        }
    SDL_FreeSurface(surface);
    return out;
}

void Text::Draw(const UiDrawContext& ctx) {
    RectTransform* rt = GetRectTransform();
    if (!rt || !ctx.Device || _text.empty()) return;
    glm::vec2 ps = ctx.PixelScale();
    if (ps.x <= 0.0f || ps.y <= 0.0f) return;
    Rect r = rt->GetRect();
    Key key;
    key.Text = _text;
    key.Font = Font;
    key.Bold = Bold;
    key.Rich = RichText;
    key.PixelSize = std::max(1, static_cast<int>(std::lround(FontSize * ps.y)));
    // At least 1, because 0 stands for no wrapping.
    key.WrapPixels =
        HorizontalOverflow == TextWrap::Wrap ? std::max(1, static_cast<int>(std::lround(r.Width * ps.x))) : 0;
    key.Alignment = Alignment;
    key.LineSpacing = LineSpacing;
    // Alpha is dropped here and multiplied in below, so fading a text reuses its picture.
    key.Color = glm::vec3(Color);
    if (Outline > 0.0f) {
        key.OutlinePixels = std::max(1, static_cast<int>(std::lround(Outline * ps.y)));
        key.OutlineColor = OutlineColor;
    }
    key.BestFit = BestFit;
    // The rectangle's height enters the key only here, so without BestFit a change of height moves
    // the text but does not render it again.
    if (BestFit) {
        key.MinPixelSize = std::max(1, static_cast<int>(std::lround(MinSize * ps.y)));
        key.FitHeightPixels = static_cast<int>(std::lround(r.Height * ps.y));
        key.FitWidthPixels = static_cast<int>(std::lround(r.Width * ps.x));
    }
    if (!_haveKey || !(key == _key)) Render(key, ps.y);
    if (!_texture) return;

    float alpha = Color.a * Tint.a * ctx.Alpha;
    if (alpha <= 0.0f) return;
    glm::vec2 size(_texture->Width() / ps.x, _texture->Height() / ps.y);
    // The outline hangs outside the rectangle so that the glyphs, not the ring, line up with its
    // edge: with a left edge of 0 and a ring of 2 the picture starts at -2. Centred text needs no
    // shift, the ring being equal on both sides.
    glm::vec2 ring(_key.OutlinePixels / ps.x, _key.OutlinePixels / ps.y);
    // Relies on the alignments being numbered row by row from the top left: 5 gives column 2, row
    // 1, which is right and middle.
    int column = static_cast<int>(Alignment) % 3, row = static_cast<int>(Alignment) / 3;
    float x = column == 0   ? r.XMin() - ring.x
              : column == 1 ? r.Center().x - size.x * 0.5f
                            : r.XMax() - size.x + ring.x;
    float top = row == 0   ? r.YMax() + ring.y
                : row == 1 ? r.Center().y + size.y * 0.5f
                           : r.YMin() + size.y - ring.y;
    // The text's own colour is already in the texture, so only Tint is multiplied in; using Color
    // here would apply it twice.
    glm::vec4 color(glm::vec3(Tint), alpha);
    if (ctx.IsAxisAligned()) {
        // Whole pixels keep the glyphs as sharp as they were rendered.
        glm::vec2 p = ctx.ToPixel({x, top});
        RectF dst{std::round(p.x), std::round(p.y), static_cast<float>(_texture->Width()),
                  static_cast<float>(_texture->Height())};
        DrawParams params;
        params.Color = color;
        ctx.Device->DrawTexture(*_texture, nullptr, dst, params);
        return;
    }
    // A turned or mirrored text is drawn as a quad with each corner mapped on its own, clockwise
    // from the top left; y points up locally, so the lower edge is top - size.y.
    const glm::vec2 corners[4] = {ctx.ToPixel({x, top}), ctx.ToPixel({x + size.x, top}),
                                  ctx.ToPixel({x + size.x, top - size.y}), ctx.ToPixel({x, top - size.y})};
    const glm::vec4 colors[4] = {color, color, color, color};
    ctx.Device->DrawQuad(_texture.get(), corners, {0, 0, 1, 1}, colors);
}

} // namespace engine
