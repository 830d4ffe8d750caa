#include "combat/HPBar.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

SKYVANE_REGISTER_COMPONENT(HPBar);

void HPBar::Visit(engine::FieldVisitor& v) {
    v.Field("SpriteRenderer", SpriteRenderer);
}

void HPBar::Awake() {
    if (engine::SpriteRenderer* fill = SpriteRenderer.Get()) {
        _maxW = fill->transform().LocalScale().x;
        _measured = true;
    }
    // Shown only while its ship is being hit or healed.
    gameObject().SetActive(false);
}

float HPBar::Width() const {
    engine::SpriteRenderer* fill = SpriteRenderer.Get();
    return fill ? fill->transform().LocalScale().x : 0.0f;
}

void HPBar::SetPercent(float percent) {
    engine::SpriteRenderer* fill = SpriteRenderer.Get();
    if (!fill) return;
    if (!_measured) {
        _maxW = fill->transform().LocalScale().x;
        _measured = true;
    }
    engine::Transform& t = fill->transform();
    glm::vec3 scale = t.LocalScale();
    // A dead ship may report a little below 0 or a healed one above 100 for a frame.
    if (std::isnan(percent)) percent = 0;
    scale.x = _maxW * std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    t.SetLocalScale(scale);
    // The killing hit of a ship that goes at once (pooled, hidden) has no bar to show: it would
    // stand under an inactive parent with no timer to hide it.
    engine::Transform* parent = transform().Parent();
    if (parent && !parent->gameObject().ActiveInHierarchy()) return;
    gameObject().SetActive(true);
    StartCoroutine(HideLater());
}

engine::Routine HPBar::HideLater() {
    co_await engine::WaitForSeconds{2.0f};
    // An earlier timer may hide the bar before a later one; hiding stops the others.
    gameObject().SetActive(false);
}
