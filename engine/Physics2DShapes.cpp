/*
 * Turns collider geometry into world-space circles, boxes and open point chains, then tests those
 * for overlap, contained points and ray hits. Affine2D::Of flattens an object's transform chain to
 * 2D, and the Set functions use the result to fill a WorldShape2D. They must run before any query,
 * because the queries trust the stored Bounds, the corner order and the Flat flag. Overlaps reduce
 * to separating-axis or point-to-segment distance tests, while rays are solved per segment, box or
 * circle. Touching counts as contact throughout.
 */
#include "engine/Physics2DShapes.h"

#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

namespace {

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Scaling the columns of the rotation matrix gives rotation times scale, so a point is scaled
// along the local axes first and rotated afterwards.
glm::mat3 LocalLinear(const Transform& t) {
    glm::mat3 m = glm::mat3_cast(t.LocalRotation());
    const glm::vec3& s = t.LocalScale();
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    return m;
}

// Needs at least one point, as p[0] seeds both corners; SetEdge handles an empty list itself.
Bounds2D BoundsOf(const glm::vec2* p, size_t n) {
    Bounds2D b{p[0], p[0]};
    for (size_t i = 1; i < n; ++i) {
        b.Min = glm::min(b.Min, p[i]);
        b.Max = glm::max(b.Max, p[i]);
    }
    return b;
}

float DistanceSqToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 e = b - a;
    float len2 = glm::dot(e, e);
    // Clamping keeps the nearest point between a and b. A segment of zero length would divide by
    // zero, so t stays 0 and the distance is measured to a.
    float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, e) / len2, 0.0f, 1.0f) : 0.0f;
    glm::vec2 d = p - (a + e * t);
    return glm::dot(d, d);
}

// A convex outline for the separating-axis test: a box's four corners or a segment's two.
struct Convex {
    const glm::vec2* P;
    int N;
    bool Flat; // no area: its edge directions are axes too, or collinear pieces would pass
};

// The axis need not be unit length: both outlines are stretched by the same factor and only the
// order of their ranges matters. The strict comparisons let ranges that just touch count as
// overlapping.
bool SeparatedOn(glm::vec2 axis, const Convex& a, const Convex& b) {
    float amin = glm::dot(axis, a.P[0]), amax = amin;
    for (int i = 1; i < a.N; ++i) {
        float d = glm::dot(axis, a.P[i]);
        amin = std::min(amin, d);
        amax = std::max(amax, d);
    }
    float bmin = glm::dot(axis, b.P[0]), bmax = bmin;
    for (int i = 1; i < b.N; ++i) {
        float d = glm::dot(axis, b.P[i]);
        bmin = std::min(bmin, d);
        bmax = std::max(bmax, d);
    }
    return amax < bmin || bmax < amin;
}

bool SeparatedByEdgesOf(const Convex& s, const Convex& a, const Convex& b) {
    // A two-point outline has a single edge; going round would only test it again backwards.
    int edges = s.N == 2 ? 1 : s.N;
    for (int i = 0; i < edges; ++i) {
        glm::vec2 e = s.P[(i + 1) % s.N] - s.P[i];
        if (e.x == 0.0f && e.y == 0.0f) continue;
        if (SeparatedOn({-e.y, e.x}, a, b)) return true;
        // For collinear segments 0..1 and 2..3 on the x axis, the perpendicular axis projects both
        // to 0 and finds no gap. The edge direction gives 0..1 against 2..3 and separates them.
        if (s.Flat && SeparatedOn(e, a, b)) return true;
    }
    return false;
}

bool ConvexOverlap(const Convex& a, const Convex& b) {
    return !SeparatedByEdgesOf(a, a, b) && !SeparatedByEdgesOf(b, a, b);
}

Convex BoxOutline(const WorldShape2D& s) {
    return {s.Corners.data(), 4, s.Flat};
}

// Relies on counter-clockwise corners, so an inside point is left of each edge or on it. A flat
// box has to be refused: with all corners on one line, a point far beyond its end would also give
// cross products of 0.
bool InsideBox(const WorldShape2D& s, glm::vec2 p) {
    if (s.Flat) return false;
    for (int i = 0; i < 4; ++i)
        if (Cross(s.Corners[(i + 1) % 4] - s.Corners[i], p - s.Corners[i]) < 0.0f) return false;
    return true;
}

bool CircleBox(const WorldShape2D& c, const WorldShape2D& box) {
    // A small circle well inside a large box reaches none of its edges, so the centre is tested
    // before the edge distances.
    if (InsideBox(box, c.Center)) return true;
    float r2 = c.Radius * c.Radius;
    for (int i = 0; i < 4; ++i)
        if (DistanceSqToSegment(c.Center, box.Corners[i], box.Corners[(i + 1) % 4]) <= r2) return true;
    return false;
}

bool SegmentOverlaps(glm::vec2 a, glm::vec2 b, const WorldShape2D& s) {
    glm::vec2 seg[2] = {a, b};
    Convex sc{seg, 2, true};
    switch (s.Kind) {
    case ShapeKind2D::Circle:
        return DistanceSqToSegment(s.Center, a, b) <= s.Radius * s.Radius;
    case ShapeKind2D::Box:
        return ConvexOverlap(sc, BoxOutline(s));
    case ShapeKind2D::Edge:
        for (size_t i = 0; i + 1 < s.Points.size(); ++i) {
            glm::vec2 other[2] = {s.Points[i], s.Points[i + 1]};
            if (ConvexOverlap(sc, Convex{other, 2, true})) return true;
        }
        return false;
    }
    return false;
}

bool RaySegment(glm::vec2 o, glm::vec2 d, float maxD, glm::vec2 a, glm::vec2 b, float& t, glm::vec2& n) {
    glm::vec2 e = b - a;
    float denom = Cross(d, e);
    glm::vec2 ao = a - o;
    if (std::abs(denom) <= 1e-9f * std::max(1.0f, glm::dot(e, e))) {
        // Parallel: only a ray running along the segment's own line meets it.
        if (std::abs(Cross(ao, d)) > 1e-6f) return false;
        // Both ends are projected onto the ray. An origin lying between them yields a hit at 0,
        // and a stretch wholly behind the origin or beyond maxD is a miss.
        float ta = glm::dot(ao, d), tb = glm::dot(b - o, d);
        float lo = std::min(ta, tb), hi = std::max(ta, tb);
        if (hi < 0.0f || lo > maxD) return false;
        t = std::max(lo, 0.0f);
        n = -d;
        return true;
    }
    // Solves o + d * tt = a + e * s by crossing with e and with d. From (0,0) along (1,0) against
    // (3,-1)-(3,1): denom is 2, tt = 6 / 2 = 3 and s = 1 / 2, a hit halfway up the segment.
    float tt = Cross(ao, e) / denom;
    float s = Cross(ao, d) / denom;
    if (tt < 0.0f || tt > maxD || s < 0.0f || s > 1.0f) return false;
    t = tt;
    glm::vec2 perp{-e.y, e.x};
    float len = glm::length(perp);
    n = len > 0.0f ? perp / len : -d;
    // A segment can be hit from either side, so the normal is turned to face against the ray.
    if (glm::dot(n, d) > 0.0f) n = -n;
    return true;
}

bool RayBox(const WorldShape2D& s, glm::vec2 o, glm::vec2 d, float maxD, float& t, glm::vec2& n) {
    if (s.Flat) {
        bool hit = false;
        for (int i = 0; i < 4; ++i) {
            float ti;
            glm::vec2 ni;
            if (RaySegment(o, d, maxD, s.Corners[i], s.Corners[(i + 1) % 4], ti, ni) && (!hit || ti < t)) {
                hit = true;
                t = ti;
                n = ni;
            }
        }
        return hit;
    }
    // Clip the ray against the four half-planes (corners run counter-clockwise).
    float enter = 0.0f, exit = maxD;
    // Stays in place when the ray starts inside, since no edge then raises enter above 0.
    glm::vec2 normal = -d;
    for (int i = 0; i < 4; ++i) {
        glm::vec2 v = s.Corners[i];
        glm::vec2 e = s.Corners[(i + 1) % 4] - v;
        glm::vec2 out{e.y, -e.x};
        float num = glm::dot(out, v - o);
        float den = glm::dot(out, d);
        // The ray runs parallel to this edge: it either starts outside and can never get in, or
        // this edge sets no limit.
        if (den == 0.0f) {
            if (num < 0.0f) return false;
            continue;
        }
        float ti = num / den;
        // A negative den means the ray crosses this edge inwards. The latest entry and earliest
        // exit bound the part inside: for a box from (2,-1) to (4,1) and a ray from (0,0) along
        // +x, enter is 2, exit is 4 and the normal is (-1,0). As exit starts at maxD, a box out of
        // reach fails the check below.
        if (den < 0.0f) {
            if (ti > enter) {
                enter = ti;
                normal = glm::normalize(out);
            }
        } else {
            exit = std::min(exit, ti);
        }
        if (enter > exit) return false;
    }
    t = enter;
    n = normal;
    return true;
}

// Solves the quadratic for a direction of unit length. With the origin at (0,0), direction (1,0),
// centre (5,0) and radius 2: c = 21, b = -5, disc = 4, so the near hit is at 5 - 2 = 3.
bool RayCircle(const WorldShape2D& s, glm::vec2 o, glm::vec2 d, float maxD, float& t, glm::vec2& n) {
    glm::vec2 m = o - s.Center;
    float c = glm::dot(m, m) - s.Radius * s.Radius;
    if (c <= 0.0f) {
        t = 0.0f;
        n = -d;
        return true;
    }
    float b = glm::dot(m, d);
    if (b > 0.0f) return false; // outside and pointing away
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    float tt = -b - std::sqrt(disc);
    if (tt > maxD) return false;
    t = std::max(tt, 0.0f);
    glm::vec2 p = o + d * t - s.Center;
    float len = glm::length(p);
    n = len > 0.0f ? p / len : -d;
    return true;
}

} // namespace

Affine2D Affine2D::Of(const Transform& transform) {
    // Only the images of the local x and y axes and of the origin are needed for points on the
    // local plane; parents contribute their full rotation and scale.
    glm::mat3 m = LocalLinear(transform);
    glm::vec3 x = m[0], y = m[1], t = transform.LocalPosition();
    // Walks from the object up to the root, and each parent's linear part must act on t before its
    // position is added. The vectors stay 3D until the end because a tilted parent can turn depth
    // into x or y.
    for (const Transform* p = transform.Parent(); p; p = p->Parent()) {
        glm::mat3 pm = LocalLinear(*p);
        x = pm * x;
        y = pm * y;
        t = pm * t + p->LocalPosition();
    }
    return {{x.x, x.y}, {y.x, y.y}, {t.x, t.y}};
}

void WorldShape2D::SetCircle(glm::vec2 center, float radius) {
    Kind = ShapeKind2D::Circle;
    Center = center;
    Radius = std::abs(radius);
    Bounds = {center - Radius, center + Radius};
}

// The centre and size are local. Corners go through the whole transform, so rotation and uneven
// scale may leave a parallelogram rather than a rectangle.
void WorldShape2D::SetBox(const Affine2D& toWorld, glm::vec2 center, glm::vec2 size) {
    Kind = ShapeKind2D::Box;
    glm::vec2 h = glm::abs(size) * 0.5f;
    Corners = {toWorld.Apply(center + glm::vec2(-h.x, -h.y)), toWorld.Apply(center + glm::vec2(h.x, -h.y)),
               toWorld.Apply(center + glm::vec2(h.x, h.y)), toWorld.Apply(center + glm::vec2(-h.x, h.y))};
    float area = Cross(Corners[1] - Corners[0], Corners[3] - Corners[0]);
    // A mirrored object turns the corners clockwise; the inside tests want them the other way.
    if (area < 0.0f) std::swap(Corners[1], Corners[3]);
    glm::vec2 span = glm::max(glm::abs(Corners[2] - Corners[0]), glm::abs(Corners[3] - Corners[1]));
    // The limit grows with the box's extent, so a large thin box is judged relative to its size. A
    // size of 2 by 0 has area 0 and is flat.
    Flat = std::abs(area) <= 1e-12f * std::max(1.0f, span.x * span.y);
    Bounds = BoundsOf(Corners.data(), 4);
}

void WorldShape2D::SetEdge(const Affine2D& toWorld, glm::vec2 offset, const std::vector<glm::vec2>& points) {
    Kind = ShapeKind2D::Edge;
    Points.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        Points[i] = toWorld.Apply(points[i] + offset);
    // An empty list has no first point to start from, so the bounds shrink to the object's origin.
    Bounds = Points.empty() ? Bounds2D{toWorld.T, toWorld.T} : BoundsOf(Points.data(), Points.size());
}

namespace shape2d {

// Cheap bounds rejection comes first. An edge shape consists of its segments only, so a circle
// inside a closed loop that reaches none of them does not overlap.
bool Overlap(const WorldShape2D& a, const WorldShape2D& b) {
    if (!a.Bounds.Overlaps(b.Bounds)) return false;
    if (a.Kind == ShapeKind2D::Edge) {
        for (size_t i = 0; i + 1 < a.Points.size(); ++i)
            if (SegmentOverlaps(a.Points[i], a.Points[i + 1], b)) return true;
        return false;
    }
    // Swapping the arguments recurses once at most, because the edge shape then takes the branch
    // above.
    if (b.Kind == ShapeKind2D::Edge) return Overlap(b, a);
    if (a.Kind == ShapeKind2D::Circle && b.Kind == ShapeKind2D::Circle) {
        glm::vec2 d = a.Center - b.Center;
        float r = a.Radius + b.Radius;
        // Comparing squares avoids a root: radii 1 and 2 at distance 3 give 9 <= 9, which is a
        // touch.
        return glm::dot(d, d) <= r * r;
    }
    if (a.Kind == ShapeKind2D::Circle) return CircleBox(a, b);
    if (b.Kind == ShapeKind2D::Circle) return CircleBox(b, a);
    return ConvexOverlap(BoxOutline(a), BoxOutline(b));
}

bool ContainsPoint(const WorldShape2D& s, glm::vec2 p) {
    if (!s.Bounds.Contains(p)) return false;
    switch (s.Kind) {
    case ShapeKind2D::Circle: {
        glm::vec2 d = p - s.Center;
        return glm::dot(d, d) <= s.Radius * s.Radius;
    }
    case ShapeKind2D::Box: {
        // A point is treated as a circle of radius 0, which also finds points lying exactly on the
        // outline of a flat box.
        WorldShape2D point;
        point.SetCircle(p, 0.0f);
        return CircleBox(point, s);
    }
    case ShapeKind2D::Edge:
        // A line has no area, so a point within 1e-5 units of a segment counts as on it; the limit
        // is that value squared.
        for (size_t i = 0; i + 1 < s.Points.size(); ++i)
            if (DistanceSqToSegment(p, s.Points[i], s.Points[i + 1]) <= 1e-10f) return true;
        return false;
    }
    return false;
}

// The direction must have unit length for the result to be a world distance. On a miss, distance
// and normal are left untouched, so callers may read them only after true.
bool Raycast(const WorldShape2D& s, glm::vec2 origin, glm::vec2 direction, float maxDistance, float& distance,
             glm::vec2& normal) {
    switch (s.Kind) {
    case ShapeKind2D::Circle:
        return RayCircle(s, origin, direction, maxDistance, distance, normal);
    case ShapeKind2D::Box:
        return RayBox(s, origin, direction, maxDistance, distance, normal);
    case ShapeKind2D::Edge: {
        bool hit = false;
        for (size_t i = 0; i + 1 < s.Points.size(); ++i) {
            float t;
            glm::vec2 n;
            // The nearest segment wins; at equal distance, as at a shared point, the earlier one
            // keeps its normal.
            if (RaySegment(origin, direction, maxDistance, s.Points[i], s.Points[i + 1], t, n) &&
                (!hit || t < distance)) {
                hit = true;
                distance = t;
                normal = n;
            }
        }
        return hit;
    }
    }
    return false;
}

} // namespace shape2d
} // namespace engine
