/*
 * Lays out and sorts the canvases, turns the input samples into pointer events, runs the queued
 * key commands and draws the UI through a render overlay. Physics drives one pass in a fixed
 * order: layout, input, pointer events, scroll, navigation; hit tests read the layout and canvas
 * order left by the step before. Each pointer keeps a state between frames, so a press, the drag
 * it may become and its release share one event record. Key navigation uses the same hit test as
 * the pointer to decide which buttons count, and keeps its focus and a stack of covered buttons
 * between frames.
 */
#include "engine/ui/EventSystem.h"

#include "engine/InputSystem.h"
#include "engine/RenderDevice.h"
#include "engine/RenderSystem.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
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

// Null is a normal answer here: there may be no world, or a world without this system, so callers
// have to test it as PointerOverUi does.
EventSystem* EventSystem::Current() {
    return World::Exists() ? World::Current().GetSystem<EventSystem>() : nullptr;
}

bool EventSystem::PointerOverUi(int pointerId) {
    EventSystem* es = Current();
    return es && es->IsPointerOverGameObject(pointerId);
}

// Adding a canvas twice has no effect, so it is neither laid out nor drawn twice. The new entry
// goes to the end; SortCanvases later moves it to its place.
void EventSystem::AddCanvas(Canvas* canvas) {
    for (auto& r : _canvases)
        if (r.Get() == canvas) return;
    _canvases.emplace_back(canvas);
    _canvasOrderDirty = true;
}

void EventSystem::RemoveCanvas(Canvas* canvas) {
    std::erase_if(_canvases, [&](const Ref<Canvas>& r) { return !r || r.Get() == canvas; });
}

// Leaves the list in draw order, lowest SortingOrder first. Drawing walks it forwards and
// RaycastAll walks it backwards, so what is drawn last is hit first. Empty references must go
// before the sort, because the comparison dereferences both sides.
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
    // ReachableButtons uses this size as the screen bounds, and RunNavigation lays out for it
    // again after its commands.
    _laidOutFor = screen;
}

// Lays out again for the device's own size, which also becomes the size navigation checks against
// until the next layout. The focus frame comes last so that it lies over the canvases.
void EventSystem::DrawAll(RenderDevice& device) {
    LayoutAll(device.Size());
    for (auto& r : _canvases) {
        Canvas* c = r.Get();
        if (c && c->IsActiveAndEnabled() && c->IsRootCanvas()) c->Draw(device);
    }
    DrawFocus(device);
}

namespace {
// A button's rectangle in screen points (y up) as last laid out, or nothing.
bool ScreenRect(Button& button, glm::vec2& min, glm::vec2& max) {
    // The result is the upright box around the four projected corners, so a rotated button gets a
    // box larger than itself. A box without width or height counts as no rectangle.
    auto* rt = RectTransform::Of(button.gameObject());
    Canvas* canvas = Canvas::Find(button.gameObject());
    if (!rt || !canvas) return false;
    glm::vec3 corners[4];
    rt->GetWorldCorners(corners);
    min = glm::vec2(1e9f);
    max = glm::vec2(-1e9f);
    for (const glm::vec3& c : corners) {
        glm::vec2 p = canvas->WorldToScreen(c);
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return max.x > min.x && max.y > min.y;
}

// Without a usable rectangle the centre is far off screen at -1e9, which the bounds test in
// ReachableButtons rejects.
glm::vec2 Centre(Button& button) {
    glm::vec2 min, max;
    return ScreenRect(button, min, max) ? (min + max) * 0.5f : glm::vec2(-1e9f);
}

// Walks up from the hit, because a ray usually lands on a child such as a label rather than on the
// button's own object. A null hit is within nothing.
bool IsWithin(GameObject* hit, GameObject* root) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent())
        if (t->GetGameObject() == root) return true;
    return false;
}

// Parents are added before their children and siblings in child order, which gives the draw order
// the callers rely on. An inactive object ends the walk for its whole branch.
void CollectButtons(Transform& t, std::vector<Button*>& out) {
    GameObject* g = t.GetGameObject();
    if (!g || !g->ActiveInHierarchy()) return;
    if (auto* b = g->GetComponent<Button>(); b && b->IsActiveAndEnabled()) out.push_back(b);
    for (Transform* child : t.Children())
        CollectButtons(*child, out);
}
} // namespace

std::vector<Button*> EventSystem::ReachableButtons(bool navigableOnly) {
    std::vector<Button*> all, out;
    SortCanvases();
    for (auto& r : _canvases) {
        Canvas* c = r.Get();
        if (c && c->IsActiveAndEnabled() && c->IsRootCanvas()) CollectButtons(c->transform(), all);
    }
    const glm::vec2 screen = _laidOutFor;
    for (Button* b : all) {
        // Buttons that are not Navigable are left out only for focus movement and Submit; Cancel
        // passes false and can still find them.
        if (!b->IsInteractable() || (navigableOnly && !b->Navigable)) continue;
        glm::vec2 p = Centre(*b);
        if (p.x < 0 || p.y < 0 || p.x >= screen.x || p.y >= screen.y) continue;
        // Reachable: what a tap at its centre would hit is the button (or a part of it).
        if (IsWithin(RaycastAll(p), b->GetGameObject())) out.push_back(b);
    }
    return out;
}

Button* EventSystem::Focused() const {
    return _focus.Get();
}

void EventSystem::Navigate(NavCommand command) {
    _navQueue.push_back(command);
}

// Moves the focus to the best button in a direction, given as a unit vector with y up. The key
// that first shows the focus is used up by that and moves nothing further. A zero direction only
// shows the focus: once it is visible and reachable, no candidate can pass the distance test
// below.
void EventSystem::MoveFocus(glm::vec2 direction) {
    std::vector<Button*> buttons = ReachableButtons(true);
    if (buttons.empty()) return;
    Button* current = _focus.Get();
    bool currentReachable = std::find(buttons.begin(), buttons.end(), current) != buttons.end();
    if (!currentReachable || !_focusShown) {
        // The first key shows the focus on the button where reading starts: top, then left.
        if (!currentReachable) {
            Button* first = buttons.front();
            for (Button* b : buttons) {
                glm::vec2 p = Centre(*b), q = Centre(*first);
                // Centres within one pixel in height count as one row. With the first at (300,
                // 500), a button at (100, 500.5) is not more than a pixel higher, but it is
                // further left, so it wins.
                if (p.y > q.y + 1.0f || (std::abs(p.y - q.y) <= 1.0f && p.x < q.x)) first = b;
            }
            _focus = first;
        }
        _focusShown = true;
        return;
    }
    glm::vec2 from = Centre(*current);
    Button* best = nullptr;
    float bestScore = 0.0f;
    for (Button* b : buttons) {
        if (b == current) continue;
        glm::vec2 v = Centre(*b) - from;
        float along = glm::dot(v, direction);
        // Drops buttons that lie behind, or level with, the focused one in this direction.
        if (along <= 1.0f) continue;
        float across = std::abs(v.x * direction.y - v.y * direction.x);
        // Lowest score wins, and sideways distance costs double, so a button straight ahead beats
        // a nearer one off to the side. Going right, an offset of (100, 0) scores 100, while (50,
        // 40) scores 50 + 2 * 40 = 130.
        float score = along + 2.0f * across;
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    // With nothing further in that direction the focus stays where it is; it does not wrap around.
    if (best) _focus = best;
}

// Checks the focus, runs the queued commands, then checks the focus again. It has to follow a
// layout, since reachability is measured on the laid-out rectangles.
void EventSystem::RunNavigation() {
    // A focus that went away (its dialog closed) moves to what can be reached now.
    auto keepFocusReachable = [this] {
        if (!_focusShown) return;
        std::vector<Button*> buttons = ReachableButtons(true);
        auto reachable = [&buttons](Button* b) {
            return b && std::find(buttons.begin(), buttons.end(), b) != buttons.end();
        };
        if (reachable(_focus.Get())) return;
        // Still there but out of reach: something opened over it. Remember it for the way back.
        if (Button* covered = _focus.Get(); covered && covered->gameObject().ActiveInHierarchy()) {
            // The stack is bounded: when it is full, the oldest opener is forgotten to make room
            // for the newest.
            if (_openers.size() >= MAX_OPENERS) _openers.erase(_openers.begin());
            _openers.emplace_back(covered);
        }
        // Gone, and an opener in reach again: the dialog it opened has closed.
        while (!_openers.empty()) {
            Button* opener = _openers.back().Get();
            if (reachable(opener)) {
                _focus = opener;
                _openers.pop_back();
                return;
            }
            // A covered opener stays on the stack for a later pass. This is also where a button
            // pushed just above normally stops the loop, after which the focus moves to a button
            // of whatever covers it.
            if (opener && opener->gameObject().ActiveInHierarchy()) break; // still covered
            _openers.pop_back();                                           // its screen went away
        }
        // Clearing the focus first makes MoveFocus choose a fresh starting button. If nothing is
        // reachable the focus stays hidden.
        _focus.Reset();
        _focusShown = false;
        if (!buttons.empty()) MoveFocus({0.0f, 0.0f});
    };
    keepFocusReachable();
    if (_navQueue.empty()) return;
    std::vector<NavCommand> commands;
    // The queue is emptied before anything runs, so a command queued by a button's handler waits
    // for the next pass instead of changing the list being walked.
    commands.swap(_navQueue);
    for (NavCommand c : commands) {
        switch (c) {
        case NavCommand::Up:
            MoveFocus({0.0f, 1.0f});
            break;
        case NavCommand::Down:
            MoveFocus({0.0f, -1.0f});
            break;
        case NavCommand::Left:
            MoveFocus({-1.0f, 0.0f});
            break;
        case NavCommand::Right:
            MoveFocus({1.0f, 0.0f});
            break;
        // A shown, reachable focus is pressed first. Otherwise the search runs from the back of
        // the draw order, so the topmost Default button wins over one beneath it. With neither,
        // the key only brings up the focus.
        case NavCommand::Submit: {
            Button* focus = _focus.Get();
            std::vector<Button*> buttons = ReachableButtons(true);
            auto isDefault = [](Button* b) { return b->Default; };
            if (_focusShown && focus && std::find(buttons.begin(), buttons.end(), focus) != buttons.end())
                focus->Press();
            else if (auto it = std::find_if(buttons.rbegin(), buttons.rend(), isDefault);
                     it != buttons.rend())
                (*it)->Press();
            else
                MoveFocus({0.0f, 0.0f});
            break;
        }
        case NavCommand::Cancel: {
            std::vector<Button*> buttons = ReachableButtons(false);
            auto it = std::find_if(buttons.rbegin(), buttons.rend(), [](Button* b) { return b->Cancel; });
            if (it != buttons.rend())
                (*it)->Press();
            else if (OnCancel)
                OnCancel();
            break;
        }
        }
    }
    // What was pressed may have closed the focused button's dialog: lay out and look again.
    LayoutAll(_laidOutFor);
    keepFocusReachable();
}

void EventSystem::DrawFocus(RenderDevice& device) {
    Button* focus = _focus.Get();
    if (!_focusShown || !focus || !focus->gameObject().ActiveInHierarchy()) return;
    glm::vec2 min, max;
    if (!ScreenRect(*focus, min, max)) return;
    const float h = static_cast<float>(device.Height());
    const float pad = 6.0f * Canvas::ScaleFactor(device.Size());
    // UI points count y from the bottom, the device rectangle from the top, so the button's upper
    // edge gives the Y. With a height of 1000, a button from y 100 to 200 and a pad of 6, Y is
    // 1000 - 200 - 6 = 794 and the height is 100 + 12 = 112.
    RectF outer{min.x - pad, h - max.y - pad, max.x - min.x + 2 * pad, max.y - min.y + 2 * pad};
    const float thick = std::max(2.0f, 5.0f * Canvas::ScaleFactor(device.Size()));
    device.DrawRect(outer, {1.0f, 0.89f, 0.35f, 1.0f}, thick);
    RectF inner{outer.X + thick, outer.Y + thick, outer.W - 2 * thick, outer.H - 2 * thick};
    if (!inner.Empty()) device.DrawRect(inner, {1.0f, 1.0f, 1.0f, 0.7f}, std::max(1.0f, thick / 2));
}

// Does not sort by itself: the topmost canvas is found first only because the list was sorted by
// an earlier layout or button search.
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

// A state last reported in an earlier frame still holds its old hit, so the frame number must
// match before the hit is believed.
GameObject* EventSystem::HoveredObject(int pointerId) const {
    const PointerState* s = FindState(pointerId);
    return s && s->Frame == _frame ? s->Data.CurrentHit.Get() : nullptr;
}

void EventSystem::Press(PointerState& s, glm::vec2 position) {
    PointerEventData& d = s.Data;
    int id = d.PointerId;
    // Everything from the previous press is wiped, but the id is carried over because StateFor
    // finds the state by it.
    d = PointerEventData{};
    d.PointerId = id;
    d.Position = d.PressPosition = position;
    d.EligibleForClick = true;
    s.Down = true;
    GameObject* hit = RaycastAll(position);
    d.CurrentHit = hit;
    d.RawPointerPress = hit;
    // The press goes to the nearest object that handles pointer down. If there is none, the
    // nearest click handler is recorded instead, so an element that only handles clicks can still
    // be clicked on release.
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

// Also runs in the frame of the press itself, right after Press and at the same position. That
// refreshes the hit after the down handlers have run, and the zero delta sends no drag event.
void EventSystem::Move(PointerState& s, glm::vec2 position) {
    PointerEventData& d = s.Data;
    d.Delta = position - d.Position;
    d.Position = position;
    d.CurrentHit = RaycastAll(position);
    GameObject* drag = d.PointerDrag.Get();
    if (!drag) return;
    // The threshold grows with the canvas scale: 10 units at a scale of 2 need 20 pixels of
    // movement from the press position, not from the last frame.
    float threshold = DragThreshold * Canvas::ScaleFactor(Screen::Size());
    if (!d.Dragging && glm::distance(position, d.PressPosition) >= threshold) {
        // Dragging is still false while the begin handlers run; it is set just after them.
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
    // The target is read again because the handlers called above may have cleared it.
    if ((drag = d.PointerDrag.Get())) ExecuteEvent<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

// Sends up, then click, then end of drag, and clears the press and drag fields only afterwards so
// the handlers can still read them. CurrentHit stays, so the pointer still counts as over the UI
// in the frame of its release.
void EventSystem::Release(PointerState& s) {
    PointerEventData& d = s.Data;
    s.Down = false;
    GameObject* press = d.PointerPress.Get();
    if (press) ExecuteEvent<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(d.CurrentHit.Get());
    // A click needs the release to resolve to the same object as the press: pressing a button and
    // letting go over another clicks neither. PointerPress is read a second time because the up
    // handler may have changed it.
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
        // Press, Move and Release can all run for one sample, so a tap that begins and ends within
        // a single frame still gives down, up and click.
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
    // Touch ids are zero or more and their states go away; the mouse's state, with id -1, is kept.
    std::erase_if(_pointers, [&](const std::unique_ptr<PointerState>& s) {
        return s->Frame != _frame && s->Data.PointerId >= 0;
    });
}

void EventSystem::ProcessScroll(glm::vec2 screenPoint, glm::vec2 delta) {
    if (delta == glm::vec2(0.0f)) return;
    GameObject* target = GetEventHandler<IScrollHandler>(RaycastAll(screenPoint));
    if (!target) return;
    // The wheel uses a fresh record, so scrolling leaves a press or drag in progress untouched.
    PointerEventData d;
    d.Position = screenPoint;
    d.Delta = delta;
    ExecuteEvent<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(d); });
}

// Called from both Physics and Render, and does nothing until a render system exists, so the order
// in which the systems are added does not matter. The callback holds only a weak reference to the
// flag, and draws only if the flag still exists and is true.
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

// The order matters: pointer events need this frame's layout, and the focus is hidden before
// navigation runs, so a key in the same frame as a tap brings it back.
void EventSystem::Physics(World& world) {
    HookRenderer(world);
    LayoutAll(Screen::Size());
    glm::vec2 scroll(0.0f), scrollAt(0.0f);
    _samples.clear();
    GatherInput(world, _samples, scroll, scrollAt);
    // A tap or click puts the key focus away until a key is used again.
    for (const PointerSample& sample : _samples)
        if (sample.Pressed) _focusShown = false;
    ProcessPointers(_samples);
    ProcessScroll(scrollAt, scroll);
    RunNavigation();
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
    bool steering = false;
    for (const Touch& t : touches) {
        // A steering finger (keys, controller) moves the fighter and never presses the UI.
        if (t.Steer) {
            steering = true;
            continue;
        }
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
    scroll = input->MouseScrollDelta();
    scrollAt = input->MousePosition();
    // While it steers, the mouse follows the steering finger: it is not over anything then.
    if (steering && out.empty()) return;
    PointerSample m;
    m.Id = -1;
    m.Position = input->MousePosition();
    // With touches present the three flags stay false. A mouse button that was down then counts as
    // no longer held, and ProcessPointers releases it.
    if (touches.empty()) {
        m.Pressed = input->GetMouseButtonDown(0);
        m.Held = input->GetMouseButton(0);
        m.Released = input->GetMouseButtonUp(0);
    }
    out.push_back(m);
}

} // namespace engine
