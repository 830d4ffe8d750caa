#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

void Graphic::Visit(FieldVisitor& v) {
    v.Field("Color", Color);
    v.Field("RaycastTarget", RaycastTarget);
}

RectTransform* Graphic::GetRectTransform() const {
    return GetGameObject() ? GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 UiDrawContext::PixelScale() const {
    return {glm::length(glm::vec2(LocalToScreen[0])), glm::length(glm::vec2(LocalToScreen[1]))};
}

bool UiDrawContext::IsAxisAligned() const {
    constexpr float EPS = 1e-4f;
    return std::abs(LocalToScreen[0][1]) < EPS && std::abs(LocalToScreen[1][0]) < EPS &&
           LocalToScreen[0][0] > 0.0f && LocalToScreen[1][1] > 0.0f;
}

} // namespace engine
