#include "engine/ui/EventSystem.h"

#include "engine/InputSystem.h"
#include "engine/RenderSystem.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine {

EventSystem::EventSystem() : _alive(std::make_shared<bool>(true)) {}

EventSystem::~EventSystem() {
    // The overlay callback may outlive us inside the render system; it checks this flag.
    *_alive = false;
}

EventSystem& EventSystem::Ensure(World& world) {
    if (auto* es = world.GetSystem<EventSystem>()) return *es;
    return *world.AddSystem(std::make_unique<EventSystem>());
}

EventSystem* EventSystem::Current() {
    return World::Exists() ? World::Current().GetSystem<EventSystem>() : nullptr;
}

bool EventSystem::PointerOverUi(int pointerId) {
    EventSystem* es = Current();
    return es && es->IsPointerOverGameObject(pointerId);
}

void EventSystem::AddCanvas(Canvas* canvas) {
    for (auto& r : _canvases)
        if (r.Get() == canvas) return;
    _canvases.emplace_back(canvas);
    _canvasOrderDirty = true;
}

void EventSystem::RemoveCanvas(Canvas* canvas) {
    std::erase_if(_canvases, [&](const Ref<Canvas>& r) { return !r || r.Get() == canvas; });
}

void EventSystem::SortCanvases() {
    std::erase_if(_canvases, [](const Ref<Canvas>& r) { return !r; });
    // Stable: canvases of one order draw in the order they were enabled.
    std::stable_sort(_canvases.begin(), _canvases.end(), [](const Ref<Canvas>& a, const Ref<Canvas>& b) {
        return a->SortingOrder < b->SortingOrder;
    });
}

void EventSystem::LayoutAll(glm::vec2 screen) {
    SortCanvases();
    for (auto& r : _canvases) {
        Canvas* c = r.Get();
        if (c && c->IsActiveAndEnabled() && c->IsRootCanvas()) c->Rebuild(screen);
    }
    _laidOutFor = screen;
}

void EventSystem::DrawAll(RenderDevice& device) {
    LayoutAll(device.Size());
    for (auto& r : _canvases) {
        Canvas* c = r.Get();
        if (c && c->IsActiveAndEnabled() && c->IsRootCanvas()) c->Draw(device);
    }
}

GameObject* EventSystem::RaycastAll(glm::vec2 screenPoint) {
    for (auto it = _canvases.rbegin(); it != _canvases.rend(); ++it) {
        Canvas* c = it->Get();
        if (!c || !c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
        if (GameObject* hit = c->Raycast(screenPoint)) return hit;
    }
    return nullptr;
}

EventSystem::PointerState& EventSystem::StateFor(int id) {
    for (auto& s : _pointers)
        if (s->Data.PointerId == id) return *s;
    auto& s = _pointers.emplace_back(std::make_unique<PointerState>());
    s->Data.PointerId = id;
    return *s;
}

const EventSystem::PointerState* EventSystem::FindState(int id) const {
    for (auto& s : _pointers)
        if (s->Data.PointerId == id) return s.get();
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    return HoveredObject(pointerId) != nullptr;
}

GameObject* EventSystem::HoveredObject(int pointerId) const {
    const PointerState* s = FindState(pointerId);
    return s && s->Frame == _frame ? s->Data.CurrentHit.Get() : nullptr;
}

void EventSystem::Press(PointerState& s, glm::vec2 position) {
    PointerEventData& d = s.Data;
    int id = d.PointerId;
    d = PointerEventData{};
    d.PointerId = id;
    d.Position = d.PressPosition = position;
    d.EligibleForClick = true;
    s.Down = true;
    GameObject* hit = RaycastAll(position);
    d.CurrentHit = hit;
    d.RawPointerPress = hit;
    GameObject* pressTarget = GetEventHandler<IPointerDownHandler>(hit);
    if (pressTarget)
        ExecuteEvent<IPointerDownHandler>(pressTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    else
        pressTarget = GetEventHandler<IPointerClickHandler>(hit);
    d.PointerPress = pressTarget;
    GameObject* drag = GetEventHandler<IDragHandler>(hit);
    d.PointerDrag = drag;
    if (drag)
        ExecuteEvent<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Move(PointerState& s, glm::vec2 position) {
    PointerEventData& d = s.Data;
    d.Delta = position - d.Position;
    d.Position = position;
    d.CurrentHit = RaycastAll(position);
    GameObject* drag = d.PointerDrag.Get();
    if (!drag) return;
    float threshold = DragThreshold * Canvas::ScaleFactor(Screen::Size());
    if (!d.Dragging && glm::distance(position, d.PressPosition) >= threshold) {
        ExecuteEvent<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.Dragging = true;
    }
    if (!d.Dragging || d.Delta == glm::vec2(0.0f)) return;
    // A drag takes the press away from what was pressed: the button under a scrolled list
    // gets its release now and no click.
    if (GameObject* press = d.PointerPress.Get(); press && press != drag) {
        ExecuteEvent<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.EligibleForClick = false;
        d.PointerPress.Reset();
        d.RawPointerPress.Reset();
    }
    if ((drag = d.PointerDrag.Get())) ExecuteEvent<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(PointerState& s) {
    PointerEventData& d = s.Data;
    s.Down = false;
    GameObject* press = d.PointerPress.Get();
    if (press) ExecuteEvent<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(d.CurrentHit.Get());
    if (press && press == clickHandler && d.EligibleForClick && press == d.PointerPress.Get())
        ExecuteEvent<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (GameObject* drag = d.PointerDrag.Get(); drag && d.Dragging)
        ExecuteEvent<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.PointerPress.Reset();
    d.RawPointerPress.Reset();
    d.PointerDrag.Reset();
    d.Dragging = false;
    d.EligibleForClick = false;
}

void EventSystem::ProcessPointers(const std::vector<PointerSample>& samples) {
    ++_frame;
    for (const PointerSample& sample : samples) {
        PointerState& s = StateFor(sample.Id);
        s.Frame = _frame;
        if (sample.Pressed && !s.Down) Press(s, sample.Position);
        if (s.Down) {
            Move(s, sample.Position);
        } else {
            // Hover only: the mouse over a button counts as over the UI.
            s.Data.Delta = sample.Position - s.Data.Position;
            s.Data.Position = sample.Position;
            s.Data.CurrentHit = RaycastAll(sample.Position);
        }
        if (s.Down && (sample.Released || !sample.Held)) Release(s);
    }
    // Pointers that are gone (a touch that ended without a report) let go; touch states that
    // were not reported this frame are dropped.
    for (auto& s : _pointers)
        if (s->Frame != _frame && s->Down) Release(*s);
    std::erase_if(_pointers, [&](const std::unique_ptr<PointerState>& s) {
        return s->Frame != _frame && s->Data.PointerId >= 0;
    });
}

void EventSystem::ProcessScroll(glm::vec2 screenPoint, glm::vec2 delta) {
    if (delta == glm::vec2(0.0f)) return;
    GameObject* target = GetEventHandler<IScrollHandler>(RaycastAll(screenPoint));
    if (!target) return;
    PointerEventData d;
    d.Position = screenPoint;
    d.Delta = delta;
    ExecuteEvent<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(d); });
}

void EventSystem::HookRenderer(World& world) {
    if (_overlayHooked) return;
    auto* rs = world.GetSystem<RenderSystem>();
    if (!rs) return;
    std::weak_ptr<bool> alive = _alive;
    rs->AddOverlay(
        [this, alive](RenderDevice& device) {
            auto flag = alive.lock();
            if (flag && *flag) DrawAll(device);
        },
        0);
    _overlayHooked = true;
}

void EventSystem::Physics(World& world) {
    HookRenderer(world);
    LayoutAll(Screen::Size());
    glm::vec2 scroll(0.0f), scrollAt(0.0f);
    _samples.clear();
    GatherInput(world, _samples, scroll, scrollAt);
    ProcessPointers(_samples);
    ProcessScroll(scrollAt, scroll);
}

void EventSystem::Render(World& world) {
    // The layout of this frame's start stands when nothing draws (a drawn frame lays out again
    // for what it shows, after Update's changes): one layout a frame headless.
    HookRenderer(world);
}

void EventSystem::GatherInput(World& world, std::vector<PointerSample>& out, glm::vec2& scroll,
                              glm::vec2& scrollAt) {
    auto* input = world.GetSystem<InputSystem>();
    if (!input) return;
    const auto& touches = input->Touches();
    for (const Touch& t : touches) {
        PointerSample s;
        s.Id = t.FingerId;
        s.Position = t.Position;
        s.Pressed = t.Phase == TouchPhase::Began;
        s.Released = t.Phase == TouchPhase::Ended;
        s.Held = !s.Released;
        out.push_back(s);
    }
    // The mouse: a full pointer when no finger is down; while fingers are, it follows the first
    // one and only hovers, so "is the pointer over the UI" answers for the mouse id as well.
    PointerSample m;
    m.Id = -1;
    m.Position = input->MousePosition();
    if (touches.empty()) {
        m.Pressed = input->GetMouseButtonDown(0);
        m.Held = input->GetMouseButton(0);
        m.Released = input->GetMouseButtonUp(0);
    }
    out.push_back(m);
    scroll = input->MouseScrollDelta();
    scrollAt = input->MousePosition();
}

} // namespace engine
