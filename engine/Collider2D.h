#pragma once
// Base of the 2D colliders. Every collider is a trigger: it reports contacts and answers ray
// casts, nothing is ever pushed apart. A collider takes part while it is enabled and its
// object is active: it joins the world's Physics2D in OnEnable and leaves in OnDisable, and
// its world shape follows the object's Transform (position, z rotation, scale, parents).
//
// Contacts arrive as OnTriggerEnter2D / OnTriggerStay2D / OnTriggerExit2D on the enabled
// components of both objects, each told the other collider. See Physics2D.h for when. A world
// without a Physics2D (Physics2D::Install) reports no contacts at all.
#include "engine/Component.h"
#include "engine/Physics2DShapes.h"

#include <glm/vec2.hpp>

namespace engine {

class Physics2D;

class Collider2D : public Component {
public:
    static constexpr const char* TYPE_NAME = "Collider2D";

    // Shift of the shape in the object's local space.
    glm::vec2 Offset{0.0f};

    ~Collider2D() override;

    virtual ShapeKind2D Shape() const = 0;
    // The shape in world space from the object's transform as it is now.
    void GetWorldShape(WorldShape2D& out) const;
    Bounds2D Bounds() const;
    bool OverlapPoint(glm::vec2 worldPoint) const;
    // Whether the two shapes overlap where their objects are now (ignores enabled flags and layers).
    bool Overlaps(const Collider2D& other) const;

    void Visit(FieldVisitor& v) override;
    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider2D() = default;
    // A copy is a new collider: it joins the physics system when its own object goes live.
    Collider2D(const Collider2D& other) : Component(other), Offset(other.Offset) {}

    // Fills `out` from the object's local-to-world mapping.
    virtual void BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const = 0;

private:
    friend class Physics2D;
    Physics2D* _physics = nullptr;
    int32_t _proxy = -1;
};

} // namespace engine
