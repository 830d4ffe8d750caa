#pragma once
// Pointer events of an object as callback lists, for code that binds behaviour to an
// element's events without being a component on it (a pager's strip drag, a full-screen tap).
#include "engine/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
    SKYVANE_COMPONENT(EventTrigger)
public:
    UiEvent<PointerEventData&> PointerDown;
    UiEvent<PointerEventData&> PointerUp;
    UiEvent<PointerEventData&> PointerClick;
    UiEvent<PointerEventData&> BeginDrag;
    UiEvent<PointerEventData&> Drag;
    UiEvent<PointerEventData&> EndDrag;

    void OnPointerDown(PointerEventData& d) override { PointerDown.Invoke(d); }
    void OnPointerUp(PointerEventData& d) override { PointerUp.Invoke(d); }
    void OnPointerClick(PointerEventData& d) override { PointerClick.Invoke(d); }
    void OnBeginDrag(PointerEventData& d) override { BeginDrag.Invoke(d); }
    void OnDrag(PointerEventData& d) override { Drag.Invoke(d); }
    void OnEndDrag(PointerEventData& d) override { EndDrag.Invoke(d); }
};

} // namespace engine
