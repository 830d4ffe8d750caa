#pragma once
// World-space shapes of the 2D trigger colliders and the exact tests between them: the
// overlap of any two shapes and a ray against one. Touching counts as overlapping, so a
// bullet grazing an edge still hits.
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

class Transform;

enum class ShapeKind2D : uint8_t { Box, Circle, Edge };

// Maps a point of an object's local plane (z = 0) onto the world's xy plane: the object's
// position, rotation and scale and those of its parents, flattened for the 2D tests.
struct Affine2D {
    glm::vec2 X{1.0f, 0.0f}; // where the local x axis goes (length = scale)
    glm::vec2 Y{0.0f, 1.0f};
    glm::vec2 T{0.0f};
    glm::vec2 Apply(glm::vec2 p) const { return X * p.x + Y * p.y + T; }
    static Affine2D Of(const Transform& transform);
};

struct Bounds2D {
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};
    bool Overlaps(const Bounds2D& o) const {
        return Min.x <= o.Max.x && o.Min.x <= Max.x && Min.y <= o.Max.y && o.Min.y <= Max.y;
    }
    bool Contains(glm::vec2 p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }
    glm::vec2 Center() const { return (Min + Max) * 0.5f; }
    glm::vec2 Size() const { return Max - Min; }
};

struct WorldShape2D {
    ShapeKind2D Kind = ShapeKind2D::Circle;
    // Circle.
    glm::vec2 Center{0.0f};
    float Radius = 0.0f;
    // Box: four corners, counter-clockwise (a parallelogram when a parent scales unevenly
    // under a rotation). Flat: the box has no area (a zero size or scale).
    std::array<glm::vec2, 4> Corners{};
    bool Flat = false;
    // Edge: a chain of segments through the points (fewer than two points: no shape at all).
    std::vector<glm::vec2> Points;
    Bounds2D Bounds;

    void SetCircle(glm::vec2 center, float radius);
    // The local rectangle `center` ± `size` / 2 mapped to the world.
    void SetBox(const Affine2D& toWorld, glm::vec2 center, glm::vec2 size);
    // The local points, each moved by `offset`, mapped to the world.
    void SetEdge(const Affine2D& toWorld, glm::vec2 offset, const std::vector<glm::vec2>& points);
};

namespace shape2d {

bool Overlap(const WorldShape2D& a, const WorldShape2D& b);
bool ContainsPoint(const WorldShape2D& s, glm::vec2 p);

// Casts a ray from `origin` along the unit vector `direction` up to `maxDistance` (may be
// infinite). On a hit: the distance to the entry point and the surface normal there. A ray
// that starts inside (or on) a shape hits it at distance 0 with the normal against the ray.
bool Raycast(const WorldShape2D& s, glm::vec2 origin, glm::vec2 direction, float maxDistance, float& distance,
             glm::vec2& normal);

} // namespace shape2d
} // namespace engine
