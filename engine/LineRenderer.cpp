/*
 * Builds one strip of quads through the points and hands it to the render device in a single call.
 * Draw brings the points into world space, measures the line in x and y, works out a side vector
 * per point so that neighbouring quads share an edge, then adds one quad per segment, or several
 * where the texture repeats. Width, colour and texture position all follow the distance covered
 * divided by the total length. Update only moves the texture offset, which the next Draw reads.
 */
#include "engine/LineRenderer.h"

#include "engine/ComponentRegistry.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

SKYVANE_REGISTER_COMPONENT(LineRenderer);

void LineRenderer::Visit(FieldVisitor& v) {
    Renderer::Visit(v);
    v.Field("Positions", Positions);
    v.Field("UseWorldSpace", UseWorldSpace);
    v.Field("StartWidth", StartWidth);
    v.Field("EndWidth", EndWidth);
    v.Field("StartColor", StartColor);
    v.Field("EndColor", EndColor);
    v.Field("Texture", TextureRef);
    v.Field("TextureScale", TextureScale);
    v.Field("TextureOffset", TextureOffset);
    v.Field("TextureScrollSpeed", TextureScrollSpeed);
    v.Field("Blend", Blend);
}

void LineRenderer::SetPositionCount(int count) {
    // Added points start at the origin, and a negative count empties the list.
    Positions.resize(static_cast<size_t>(std::max(0, count)), glm::vec3(0.0f));
}

void LineRenderer::SetPosition(int index, const glm::vec3& p) {
    if (index >= 0 && index < PositionCount()) Positions[index] = p;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? Positions[index] : glm::vec3(0.0f);
}

float LineRenderer::Length() const {
    float len = 0.0f;
    glm::mat4 m = UseWorldSpace ? glm::mat4(1.0f) : transform().LocalToWorldMatrix();
    for (size_t i = 1; i < Positions.size(); ++i) {
        glm::vec3 a(m * glm::vec4(Positions[i - 1], 1)), b(m * glm::vec4(Positions[i], 1));
        // Depth is left out, as in Draw, so tiling worked out from this length matches what is
        // drawn.
        len += glm::length(glm::vec2(b - a));
    }
    return len;
}

void LineRenderer::Update() {
    if (TextureScrollSpeed.x == 0.0f && TextureScrollSpeed.y == 0.0f) return;
    TextureOffset += TextureScrollSpeed * Time::deltaTime();
    // Only the fraction matters to a repeating texture; keep the number small.
    TextureOffset.x -= std::floor(TextureOffset.x);
    // Subtracting the floor wraps backward scrolling too: -0.25 becomes 0.75.
    TextureOffset.y -= std::floor(TextureOffset.y);
}

void LineRenderer::Draw(const RenderContext& ctx) {
    if (Positions.size() < 2) return;
    glm::mat4 m = UseWorldSpace ? glm::mat4(1.0f) : transform().LocalToWorldMatrix();
    _world.resize(Positions.size());
    for (size_t i = 0; i < Positions.size(); ++i)
        _world[i] = glm::vec3(m * glm::vec4(Positions[i], 1.0f));
    float total = 0.0f;
    for (size_t i = 1; i < _world.size(); ++i)
        total += glm::length(glm::vec2(_world[i] - _world[i - 1]));
    // Written this way round so that NaN is turned away as well as zero; total is a divisor below.
    if (!(total > 0.0f)) return;

    Sprite* sprite = TextureRef.Get();
    Texture* tex = sprite && !sprite->IsEmpty() ? sprite->Texture.get() : nullptr;
    glm::vec4 uv = sprite && tex ? sprite->UV() : glm::vec4(0, 0, 1, 1);
    float offset = TextureOffset.x - std::floor(TextureOffset.x);

    _vertices.clear();
    _indices.clear();
    int pieces = 0;
    float sAt = 0.0f;
    // Side vectors at the points: mitred at the joints so bends have no notch (capped for
    // sharp turns).
    size_t n = _world.size();
    _miters.assign(n, glm::vec2(0.0f));
    glm::vec2 prev(0.0f);
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 next(0.0f);
        // Looks past repeated points to the next segment that has a length, since a zero-length
        // one has no direction.
        for (size_t j = i; j + 1 < n && next == glm::vec2(0.0f); ++j) {
            glm::vec2 d(_world[j + 1] - _world[j]);
            if (float l = glm::length(d); l > 0.0f) next = glm::vec2(-d.y, d.x) / l;
        }
        // At either end of the line one neighbour is missing, so the other's side vector is used
        // alone.
        glm::vec2 side = prev == glm::vec2(0.0f) ? next : next == glm::vec2(0.0f) ? prev : prev + next;
        float sl = glm::length(side);
        if (sl < 1e-4f) side = prev, sl = 1.0f; // turning straight back
        side /= sl;
        // Dividing by the cosine of half the bend keeps the strip's width even through the joint:
        // a right angle gives 0.707, so the side grows to 1.41. The floor of 0.35 stops it at
        // about 2.86.
        if (prev != glm::vec2(0.0f)) side /= std::max(glm::dot(side, prev), 0.35f);
        _miters[i] = side;
        if (i + 1 < n) {
            glm::vec2 d(_world[i + 1] - _world[i]);
            if (float l = glm::length(d); l > 0.0f) prev = glm::vec2(-d.y, d.x) / l;
        }
    }

    auto addPiece = [&](glm::vec3 a, glm::vec3 b, glm::vec2 side0, glm::vec2 side1, float s0, float s1,
                        float f0, float f1) {
        float t0 = s0 / total, t1 = s1 / total;
        float w0 = (StartWidth + (EndWidth - StartWidth) * t0) * 0.5f;
        float w1 = (StartWidth + (EndWidth - StartWidth) * t1) * 0.5f;
        glm::vec4 c0 = StartColor + (EndColor - StartColor) * t0;
        glm::vec4 c1 = StartColor + (EndColor - StartColor) * t1;
        // Rounding may step a hair past the piece's edge; the device refuses coordinates outside 0..1.
        f0 = std::clamp(f0, 0.0f, 1.0f);
        f1 = std::clamp(f1, 0.0f, 1.0f);
        // f0 and f1 are fractions of one repeat, mapped onto the sprite's own rectangle, so a
        // sprite that fills just part of its texture can be tiled too.
        float u0 = uv.x + f0 * (uv.z - uv.x), u1 = uv.x + f1 * (uv.z - uv.x);
        glm::vec3 n0(side0 * w0, 0.0f), n1(side1 * w1, 0.0f);
        int base = static_cast<int>(_vertices.size());
        _vertices.push_back({ctx.ToPixel(a + n0), c0, {u0, uv.y}});
        _vertices.push_back({ctx.ToPixel(b + n1), c1, {u1, uv.y}});
        _vertices.push_back({ctx.ToPixel(b - n1), c1, {u1, uv.w}});
        _vertices.push_back({ctx.ToPixel(a - n0), c0, {u0, uv.w}});
        for (int k : {0, 1, 2, 0, 2, 3})
            _indices.push_back(base + k);
        ++pieces;
    };

    for (size_t i = 0; i + 1 < _world.size(); ++i) {
        glm::vec3 a = _world[i], b = _world[i + 1];
        glm::vec2 d(b - a);
        float len = glm::length(d);
        if (len <= 0.0f) continue;
        glm::vec2 mA = _miters[i], mB = _miters[i + 1];
        auto side = [&](float t) { return mA + (mB - mA) * t; };
        float sA = sAt, sB = sAt + len;
        sAt = sB;
        // u runs over the whole line: TextureScale.x repeats, shifted by the offset.
        float uA = sA / total * TextureScale.x + offset, uB = sB / total * TextureScale.x + offset;
        if (!tex) {
            addPiece(a, b, mA, mB, sA, sB, 0.0f, 1.0f);
            continue;
        }
        float span = std::fabs(uB - uA);
        // Each repeat costs a quad, and the 2 allows for partial repeats at both ends. The finite
        // test keeps NaN away from the int casts below.
        if (pieces + span + 2 > MAX_PIECES || !std::isfinite(span)) {
            addPiece(a, b, mA, mB, sA, sB, 0.0f, 1.0f);
            continue;
        }
        // Cut where u crosses a whole number, so each piece shows one stretch of the texture.
        float lo = std::min(uA, uB), hi = std::max(uA, uB);
        // Counts whole numbers strictly between lo and hi: 0.25 to 2.5 holds 1 and 2, so two cuts
        // and three pieces; 1 to 2 holds none, so one piece.
        int first = static_cast<int>(std::floor(lo)) + 1, last = static_cast<int>(std::ceil(hi)) - 1;
        int cuts = std::max(0, last - first + 1);
        float t0 = 0.0f;
        for (int c = 0; c <= cuts; ++c) {
            // Cuts in the order the line meets them.
            int k = uB >= uA ? first + c : last - c;
            // The last piece ends at exactly 1, which closes the segment without a gap and avoids
            // dividing by zero when uA equals uB. For 0.25 to 2.5 the cuts fall at 0.333 and
            // 0.778.
            float t1 = c == cuts ? 1.0f : (static_cast<float>(k) - uA) / (uB - uA);
            if (t1 <= t0 && c != cuts) continue;
            float u0 = uA + (uB - uA) * t0, u1 = uA + (uB - uA) * t1;
            // The middle of the piece picks the repeat, because its ends may round to either side
            // of a whole number: 1 to 2 has its middle at 1.5, so base is 1 and the piece shows 0
            // to 1.
            float base = std::floor(0.5f * (u0 + u1));
            addPiece(a + (b - a) * t0, a + (b - a) * t1, side(t0), side(t1), sA + len * t0, sA + len * t1,
                     u0 - base, u1 - base);
            t0 = t1;
        }
    }
    if (_vertices.empty()) return;
    ctx.Device.DrawGeometry(tex, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                            static_cast<int>(_indices.size()), Blend, false);
}

} // namespace engine
