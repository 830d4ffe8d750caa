#pragma once
// A scroll view: the Content rectangle is dragged inside the Viewport (usually a child with a
// Mask) horizontally, vertically or both, glides on after a flick (inertia), and at its ends
// either stops dead (Clamped), springs back (Elastic) or goes on (Unrestricted).
//
// Normalized positions: 0 is the left / bottom end, 1 the right / top end, as the shop
// scrolls to 0 for its coin packs and to 1 for its gem packs.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

#include <glm/vec2.hpp>

namespace engine {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    SKYVANE_COMPONENT(ScrollRect)
public:
    Ref<RectTransform> Content;
    // Empty: this object's own rectangle.
    Ref<RectTransform> Viewport;
    bool Horizontal = true;
    bool Vertical = true;
    ScrollMovement MovementType = ScrollMovement::Elastic;
    // Seconds the elastic spring takes to settle, roughly.
    float Elasticity = 0.1f;
    bool Inertia = true;
    // Velocity kept after one second of gliding.
    float DecelerationRate = 0.135f;
    // Canvas units per wheel step.
    float ScrollSensitivity = 40.0f;

    // The normalized position after every move.
    UiEvent<glm::vec2> OnValueChanged;

    void Visit(FieldVisitor& v) override;

    glm::vec2 NormalizedPosition();
    void SetNormalizedPosition(glm::vec2 p);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 1); }

    // Glides to a normalized position over `seconds` of real time (0: at once).
    void ScrollTo(glm::vec2 normalized, float seconds = 0.0f);
    // Brings a descendant of Content fully into view (the nearest way), over `seconds`.
    void ScrollToChild(RectTransform& child, float seconds = 0.0f);
    void StopMovement();

    glm::vec2 Velocity() const { return _velocity; }
    void SetVelocity(glm::vec2 v) { _velocity = v; }
    bool IsDragging() const { return _dragging; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    void LateUpdate() override;
    void OnDisable() override;

    // How far the content must move to sit inside the viewport if it were shifted by `delta`
    // (zero when it already does). Content's parent space.
    glm::vec2 CalculateOffset(glm::vec2 delta);

private:
    struct Bounds {
        glm::vec2 Min{0.0f}, Max{0.0f};
        glm::vec2 Size() const { return Max - Min; }
    };
    RectTransform* ViewRect() const;
    // Viewport and content bounds in the content's parent space; false without content.
    bool GetBounds(Bounds& view, Bounds& content);
    void SetNormalizedPositionAxis(float value, int axis);
    void SetContentPosition(glm::vec2 anchored);
    bool LocalCursor(const PointerEventData& data, glm::vec2& out) const;
    static float RubberDelta(float overStretching, float viewSize);

    bool _dragging = false;
    int _dragPointer = -2;
    glm::vec2 _velocity{0.0f};
    glm::vec2 _pointerStart{0.0f};
    glm::vec2 _contentStart{0.0f};
    glm::vec2 _prevPosition{0.0f};
    bool _havePrev = false;
    // ScrollTo in progress.
    bool _gliding = false;
    glm::vec2 _glideFrom{0.0f}, _glideTo{0.0f};
    float _glideTime = 0.0f, _glideLength = 0.0f;
};

} // namespace engine

SKYVANE_ENUM_NAMES(engine::ScrollMovement, "Unrestricted", "Elastic", "Clamped");
