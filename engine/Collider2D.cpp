#include "engine/Collider2D.h"

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/World.h"

#include <algorithm>

namespace engine {

Collider2D::~Collider2D() {
    // Gone without OnDisable (the world tearing down its scenes): leave without any events.
    if (_physics) _physics->Forget(*this);
}

void Collider2D::GetWorldShape(WorldShape2D& out) const {
    BuildWorldShape(Affine2D::Of(transform()), out);
}

Bounds2D Collider2D::Bounds() const {
    WorldShape2D s;
    GetWorldShape(s);
    return s.Bounds;
}

bool Collider2D::OverlapPoint(glm::vec2 worldPoint) const {
    WorldShape2D s;
    GetWorldShape(s);
    return shape2d::ContainsPoint(s, worldPoint);
}

bool Collider2D::Overlaps(const Collider2D& other) const {
    WorldShape2D a, b;
    GetWorldShape(a);
    other.GetWorldShape(b);
    return shape2d::Overlap(a, b);
}

void Collider2D::Visit(FieldVisitor& v) {
    v.Field("Offset", Offset);
}

void Collider2D::OnEnable() {
    if (!World::Exists()) return;
    if (Physics2D* physics = World::Current().GetSystem<Physics2D>()) physics->Register(*this);
}

void Collider2D::OnDisable() {
    if (!_physics) return;
    // Who else hears the exit. The enabled switch is already off when this collider alone was
    // switched off; it is still on when its object is deactivated or destroyed, and then the
    // object's components (going inactive themselves) hear nothing. A collider destroyed on its
    // own leaves its object running, so that object's components do hear it.
    bool ownSide = !IsEnabled() || (!gameObject().IsDestroying() && IsBeingDestroyed());
    _physics->Unregister(*this, ownSide);
}

} // namespace engine
