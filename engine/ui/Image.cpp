/*
 * Draws a sprite or plain colour into the element's rectangle. Draw settles the rectangle, sprite
 * and final colour, then hands over to the simple, sliced or filled routine. Each prefers
 * pixel-aligned blits when the element is upright and unclipped and otherwise builds triangles,
 * except that a partial radial fill is always triangles. Local space has y up while frame pixels
 * and texture rows run down, so the vertical order flips in several places and both paths must
 * agree on it.
 */
#include "engine/ui/Image.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/RenderDevice.h"
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

namespace engine {

SKYVANE_REGISTER_COMPONENT(Image);

void Image::Visit(FieldVisitor& v) {
    Graphic::Visit(v);
    v.Field("Sprite", Sprite);
    v.Field("Type", Type);
    v.Field("PreserveAspect", PreserveAspect);
    v.Field("FillCenter", FillCenter);
    v.Field("FillMethod", FillMethod);
    v.Field("FillOrigin", FillOrigin);
    v.Field("FillAmount", FillAmount);
    v.Field("FillClockwise", FillClockwise);
    v.Field("Grey", Grey);
}

// The name is stored along with the pointer; null clears both.
void Image::SetSprite(engine::Sprite* sprite) {
    Sprite.Set(sprite, sprite ? sprite->Name : std::string());
}

glm::vec2 Image::NativeSize() const {
    engine::Sprite* s = Sprite.Get();
    return s ? s->Size() * UNITS_PER_WORLD_UNIT : glm::vec2(0.0f);
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    // Without a sprite the rectangle keeps its size instead of collapsing to zero.
    if (!rt || !Sprite.Get()) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, NativeSize().x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, NativeSize().y);
}

namespace {

// Maps a local point of rectangle `r` to the texture coordinates of region `uv` (v from the top).
glm::vec2 UvAt(const Rect& r, const glm::vec4& uv, glm::vec2 p) {
    // An empty side maps to fraction 0 instead of dividing by zero.
    float fx = r.Width != 0.0f ? (p.x - r.X) / r.Width : 0.0f;
    float fy = r.Height != 0.0f ? (p.y - r.Y) / r.Height : 0.0f;
    // The vertical ends are swapped because local y points up: the bottom of the rectangle takes
    // uv.w, the top uv.y.
    return {uv.x + (uv.z - uv.x) * fx, uv.w + (uv.y - uv.w) * fy};
}

// Largest centred rectangle with the sprite's proportions. A 200x100 sprite in a 300x100 rectangle
// has aspect 2 against 3, so the width becomes 200 and X moves right by 50. Without a usable
// sprite the rectangle is returned unchanged.
Rect FitAspect(const Rect& r, engine::Sprite* s) {
    if (!s || s->Rect.W <= 0 || s->Rect.H <= 0 || r.Width <= 0 || r.Height <= 0) return r;
    float aspect = s->Rect.W / s->Rect.H;
    Rect out = r;
    if (r.Width / r.Height > aspect) {
        out.Width = r.Height * aspect;
        out.X = r.X + (r.Width - out.Width) * 0.5f;
    } else {
        out.Height = r.Width / aspect;
        out.Y = r.Y + (r.Height - out.Height) * 0.5f;
    }
    return out;
}

// Null for a plain colour: drawn as untextured shapes, which the software renderer also clips
// correctly (a 1-pixel texture stretched far and clipped by a mask can vanish there).
Texture* TextureOf(engine::Sprite* s) {
    return s && s->Texture ? s->Texture.get() : nullptr;
}

glm::vec4 UvOf(engine::Sprite* s) {
    return s && s->Texture ? s->UV() : glm::vec4(0, 0, 1, 1);
}

} // namespace

void Image::Draw(const UiDrawContext& ctx) {
    RectTransform* rt = GetRectTransform();
    if (!rt || !ctx.Device) return;
    Rect r = rt->GetRect();
    if (r.Width <= 0.0f || r.Height <= 0.0f) return;
    engine::Sprite* s = Sprite.Get();
    // An image that never had a sprite passes this test and is drawn as a plain colour.
    if (Sprite.IsSet() && (!s || s->IsEmpty())) return; // a missing sprite draws nothing
    glm::vec4 color = FinalColor();
    color.a *= ctx.Alpha;
    if (color.a <= 0.0f) return;
    switch (Type) {
    case ImageType::Simple:
        DrawSimple(ctx, PreserveAspect ? FitAspect(r, s) : r, s, color);
        break;
    case ImageType::Sliced:
        // Without borders there is nothing to keep unstretched, so one simple piece gives the same
        // picture.
        if (s && s->Border != glm::vec4(0.0f))
            DrawSliced(ctx, r, s, color);
        else
            DrawSimple(ctx, r, s, color);
        break;
    case ImageType::Filled:
        DrawFilled(ctx, PreserveAspect ? FitAspect(r, s) : r, s, color);
        break;
    }
}

namespace {
// The quick way for upright pictures: a blit (or a filled rectangle for a plain colour).
// False when the element is turned or clipped by a mask; the caller then draws triangles.
bool BlitUpright(const UiDrawContext& ctx, const Rect& local, engine::Sprite* s, const RectF* src,
                 const glm::vec4& color, bool grey) {
    if (!ctx.IsAxisAligned()) return false;
    RectF dst = ctx.PixelRect(local);
    if (!ctx.Unclipped(dst)) return false;
    // Rounding can shrink a thin piece to nothing; true tells the caller it is dealt with, so no
    // triangles are drawn for it.
    if (dst.Empty()) return true;
    if (!s || !s->Texture) {
        ctx.Device->FillRect(dst, color);
        return true;
    }
    DrawParams p;
    p.Color = color;
    p.Grey = grey;
    ctx.Device->DrawTexture(*s->Texture, src ? src : &s->Rect, dst, p);
    return true;
}
} // namespace

void Image::DrawSimple(const UiDrawContext& ctx, const Rect& r, engine::Sprite* s, const glm::vec4& color) {
    if (BlitUpright(ctx, r, s, nullptr, color, Grey)) return;
    // Top left, top right, bottom right, bottom left, in frame pixels.
    const glm::vec2 corners[4] = {ctx.ToPixel({r.XMin(), r.YMax()}), ctx.ToPixel({r.XMax(), r.YMax()}),
                                  ctx.ToPixel({r.XMax(), r.YMin()}), ctx.ToPixel({r.XMin(), r.YMin()})};
    const glm::vec4 colors[4] = {color, color, color, color};
    ctx.Device->DrawQuad(TextureOf(s), corners, UvOf(s), colors, BlendMode::Normal, Grey);
}

void Image::DrawSliced(const UiDrawContext& ctx, const Rect& r, engine::Sprite* s, const glm::vec4& color) {
    Texture* tex = TextureOf(s);
    if (!tex) return;
    glm::vec4 uv = UvOf(s);
    float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
    // Borders in canvas units at native size: left, bottom, right, top.
    float toUnits = UNITS_PER_WORLD_UNIT / std::max(0.0001f, s->PixelsPerUnit);
    glm::vec4 b = s->Border * toUnits;
    // Borders that do not fit shrink by one factor: 30 + 30 in a width of 40 gives 2/3, so 20 each
    // and an empty middle. Draw has rejected empty rectangles, so the divisor is above zero.
    if (b.x + b.z > r.Width) {
        float f = r.Width / (b.x + b.z);
        b.x *= f;
        b.z *= f;
    }
    if (b.y + b.w > r.Height) {
        float f = r.Height / (b.y + b.w);
        b.y *= f;
        b.w *= f;
    }
    // Grid lines of the nine pieces, left to right and bottom to top.
    const float xs[4] = {r.XMin(), r.XMin() + b.x, r.XMax() - b.z, r.XMax()};
    const float ys[4] = {r.YMin(), r.YMin() + b.y, r.YMax() - b.w, r.YMax()};
    if (ctx.IsAxisAligned() && ctx.Unclipped(ctx.PixelRect(r))) {
        // Nine blits on a shared grid of whole pixels, so the pieces meet without seams.
        float px[4], py[4];
        for (int i = 0; i < 4; ++i) {
            // In an upright element x does not depend on y, so 0 serves as the other coordinate.
            px[i] = std::round(ctx.ToPixel({xs[i], 0.0f}).x);
            py[i] = std::round(ctx.ToPixel({0.0f, ys[3 - i]}).y); // top row first
        }
        const RectF& R = s->Rect;
        // The source cuts use the unshrunk Border in texture pixels, so a shrunken corner still
        // shows its whole artwork. Rows count from the top, hence the top border comes first.
        const float tx[4] = {R.X, R.X + s->Border.x, R.X + R.W - s->Border.z, R.X + R.W};
        const float ty[4] = {R.Y, R.Y + s->Border.w, R.Y + R.H - s->Border.y, R.Y + R.H};
        DrawParams p;
        p.Color = color;
        p.Grey = Grey;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1 && !FillCenter) continue;
                RectF dst{px[i], py[j], px[i + 1] - px[i], py[j + 1] - py[j]};
                RectF src{tx[i], ty[j], tx[i + 1] - tx[i], ty[j + 1] - ty[j]};
                // Shrunken borders can leave the middle row or column empty.
                if (dst.Empty() || src.Empty()) continue;
                ctx.Device->DrawTexture(*tex, &src, dst, p);
            }
        return;
    }
    // The same cuts as fractions of the whole texture, with vs running from bottom to top to match
    // ys.
    const float us[4] = {uv.x, uv.x + s->Border.x / tw, uv.z - s->Border.z / tw, uv.z};
    const float vs[4] = {uv.w, uv.w - s->Border.y / th, uv.y + s->Border.w / th, uv.y};
    Vertex verts[16];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            verts[j * 4 + i] = {ctx.ToPixel({xs[i], ys[j]}), color, {us[i], vs[j]}};
    // Nine cells of two triangles need 54 indices; a skipped centre uses 48.
    int idx[54];
    int n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !FillCenter) continue;
            // Corners of one cell in the 4x4 vertex grid: the next column is +1 and the next row
            // +4, so +5 is the opposite corner.
            int a = j * 4 + i, bq = a + 1, c = a + 5, d = a + 4;
            const int q[6] = {a, bq, c, a, c, d};
            for (int k : q)
                idx[n++] = k;
        }
    ctx.Device->DrawGeometry(tex, verts, 16, idx, n, BlendMode::Normal, Grey);
}

void Image::DrawFilled(const UiDrawContext& ctx, const Rect& r, engine::Sprite* s, const glm::vec4& color) {
    float amount = std::clamp(FillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (amount >= 1.0f) {
        DrawSimple(ctx, r, s, color);
        return;
    }
    Texture* tex = TextureOf(s);
    glm::vec4 uv = UvOf(s);
    // Texture coordinates are taken relative to the full rectangle, so a partial shape cuts the
    // picture rather than squeezing it.
    auto vertex = [&](glm::vec2 p) { return Vertex{ctx.ToPixel(p), color, UvAt(r, uv, p)}; };
    if (FillMethod != ImageFillMethod::Radial360) {
        Rect part = r;
        RectF src = s && s->Texture ? s->Rect : RectF{};
        if (FillMethod == ImageFillMethod::Horizontal) {
            part.Width = r.Width * amount;
            if (FillOrigin == 1) part.X = r.XMax() - part.Width;
            // The source is cut to match the rectangle. With amount 0.25 from the right, a 200
            // wide rectangle keeps its last 50 units and the source skips its first 75%.
            if (FillOrigin == 1) src.X += src.W * (1.0f - amount);
            src.W *= amount;
        } else {
            part.Height = r.Height * amount;
            if (FillOrigin == 1) part.Y = r.YMax() - part.Height;
            // Texture rows run from the top: the bottom part starts lower down.
            if (FillOrigin != 1) src.Y += src.H * (1.0f - amount);
            src.H *= amount;
        }
        if (BlitUpright(ctx, part, s, &src, color, Grey)) return;
        Vertex v[4] = {vertex({part.XMin(), part.YMax()}), vertex({part.XMax(), part.YMax()}),
                       vertex({part.XMax(), part.YMin()}), vertex({part.XMin(), part.YMin()})};
        static const int QUAD[6] = {0, 1, 2, 0, 2, 3};
        ctx.Device->DrawGeometry(tex, v, 4, QUAD, 6, BlendMode::Normal, Grey);
        return;
    }
    // Radial: a fan from the centre over the part of the rectangle inside the sweep.
    glm::vec2 c = r.Center();
    float hw = r.Width * 0.5f, hh = r.Height * 0.5f;
    // Where a ray from the centre leaves the rectangle: the nearer of the vertical and horizontal
    // sides wins. With half sizes 100 and 50 at 45 degrees, the distances are 141.4 and 70.7, so
    // the point lies at (50, 50) from the centre. The 1e-6 tests avoid dividing by zero for rays
    // parallel to a side.
    auto edgePoint = [&](float deg) {
        float a = glm::radians(deg);
        float cx = std::cos(a), sy = std::sin(a);
        float t = 1e30f;
        if (std::abs(cx) > 1e-6f) t = std::min(t, hw / std::abs(cx));
        if (std::abs(sy) > 1e-6f) t = std::min(t, hh / std::abs(sy));
        return c + glm::vec2(cx, sy) * t;
    };
    static const float ORIGIN_ANGLE[4] = {-90.0f, 0.0f, 90.0f, 180.0f}; // bottom, right, top, left
    // The clamp keeps an out-of-range FillOrigin inside the table.
    float start = ORIGIN_ANGLE[std::clamp(FillOrigin, 0, 3)];
    // Angles grow anticlockwise with y up, so clockwise counts down.
    float dir = FillClockwise ? -1.0f : 1.0f;
    float sweep = amount * 360.0f;
    float corner = glm::degrees(std::atan2(hh, hw));
    // The fan needs a vertex at each rectangle corner it passes, or its outer edge would cut
    // straight across that corner.
    const float corners[4] = {corner, 180.0f - corner, -180.0f + corner, -corner};
    // At most: the start, four corners, the end.
    float offsets[6];
    int count = 0;
    offsets[count++] = 0.0f;
    for (float ca : corners) {
        // Degrees from the start to this corner in the sweep's direction; adding 720 keeps fmod's
        // argument positive. For a square filled clockwise from the bottom, the bottom left corner
        // at -135 gives 45 and the bottom right at -45 gives 315. With amount 0.25 the sweep is
        // 90, so only the first is kept.
        float off = std::fmod((ca - start) * dir + 720.0f, 360.0f);
        if (off > 0.0f && off < sweep && count < 5) offsets[count++] = off;
    }
    // The fan needs its angles in sweep order. Slot 0 holds the start, already the smallest, so
    // sorting leaves it alone.
    for (int i = 2; i < count; ++i) // a handful of angles: insertion sort
        for (int j = i; j > 1 && offsets[j - 1] > offsets[j]; --j)
            std::swap(offsets[j - 1], offsets[j]);
    offsets[count++] = sweep;
    // Centre plus at most six edge points, which make at most five triangles and 15 indices.
    Vertex verts[7];
    verts[0] = vertex(c);
    for (int i = 0; i < count; ++i)
        verts[i + 1] = vertex(edgePoint(start + dir * offsets[i]));
    int idx[15];
    int n = 0;
    // Each triangle joins the centre to two neighbouring edge points.
    for (int i = 1; i < count; ++i) {
        idx[n++] = 0;
        idx[n++] = i;
        idx[n++] = i + 1;
    }
    ctx.Device->DrawGeometry(tex, verts, count + 1, idx, n, BlendMode::Normal, Grey);
}

} // namespace engine
