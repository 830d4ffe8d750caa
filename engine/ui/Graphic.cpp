/*
 * Supplies what graphics share: change notices to the layout, and the conversions from local space
 * to frame pixels that decide how an element can be drawn.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

Graphic::Graphic(const Graphic& other)
    : Component(other), Color(other.Color), RaycastTarget(other.RaycastTarget), Tint(other.Tint) {
    // The default constructor does not run for a copy, so the notice is repeated here.
    RectTransform::UiComponentsChanged();
}

void Graphic::Visit(FieldVisitor& v) {
    v.Field("Color", Color);
    v.Field("RaycastTarget", RaycastTarget);
}

RectTransform* Graphic::GetRectTransform() const {
    return GetGameObject() ? RectTransform::Of(*GetGameObject()) : nullptr;
}

glm::vec2 UiDrawContext::PixelScale() const {
    // Column lengths ignore rotation: a quarter turn at scale 2 still gives 2.
    return {glm::length(glm::vec2(LocalToScreen[0])), glm::length(glm::vec2(LocalToScreen[1]))};
}

bool UiDrawContext::IsAxisAligned() const {
    constexpr float EPS = 1e-4f;
    // Positive diagonals rule out mirroring and half turns, which the first two tests let through.
    return std::abs(LocalToScreen[0][1]) < EPS && std::abs(LocalToScreen[1][0]) < EPS &&
           LocalToScreen[0][0] > 0.0f && LocalToScreen[1][1] > 0.0f;
}

RectF UiDrawContext::PixelRect(const Rect& local) const {
    glm::vec2 a = ToPixel({local.XMin(), local.YMax()}), b = ToPixel({local.XMax(), local.YMin()});
    float x0 = std::round(std::min(a.x, b.x)), x1 = std::round(std::max(a.x, b.x));
    // Edges are rounded, not sizes: 10.4 to 20.6 becomes 10 to 21, and a neighbour starting at
    // 20.6 also starts at 21.
    float y0 = std::round(std::min(a.y, b.y)), y1 = std::round(std::max(a.y, b.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

bool UiDrawContext::Unclipped(const RectF& r) const {
    return !Clip || (r.X >= Clip->X && r.Y >= Clip->Y && r.X + r.W <= Clip->X + Clip->W &&
                     r.Y + r.H <= Clip->Y + Clip->H);
}

} // namespace engine
