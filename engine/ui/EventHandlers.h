#pragma once
// Pointer events of the UI. A component receives an event by deriving from its handler
// interface; the event goes to the handlers of the object under the pointer or, if it has
// none, of the nearest ancestor that has one (so a button's label passes presses to the
// button, and a drag on a list item drags its scroll view).
#include "engine/Ref.h"

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

struct PointerEventData {
    // -1 for the mouse, otherwise the finger id of the touch.
    int PointerId = -1;
    // Screen points: pixels from the bottom-left, y up.
    glm::vec2 Position{0.0f};
    glm::vec2 Delta{0.0f};
    glm::vec2 PressPosition{0.0f};
    // The topmost raycast target under the pointer now.
    Ref<GameObject> CurrentHit;
    // What the press landed on, and the object that took the press (down/up/click).
    Ref<GameObject> RawPointerPress;
    Ref<GameObject> PointerPress;
    // The object that takes the drag, once a press could become one.
    Ref<GameObject> PointerDrag;
    bool Dragging = false;
    // A click is sent on release only while this holds (a drag that began cancels it).
    bool EligibleForClick = false;
    // A handler may mark the event used; the others still get it.
    bool Used = false;
    void Use() { Used = true; }
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

// Sent to the drag target when a press lands, before any movement (a scroll view stops its
// glide here).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

// The mouse wheel over an element (desktop); Delta.y is positive when scrolled up.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

} // namespace engine
