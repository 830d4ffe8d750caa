#pragma once
// Routes the pointer to the UI. Once a frame, after input is read and before Update, every
// pointer (the mouse, or each touch) is hit-tested against the canvases, topmost first, and
// the events of EventHandlers.h go to the components under it. The play field asks
// IsPointerOverGameObject so that a touch on a button never steers the fighter.
//
// Keys and game controllers: arrow keys move a visible focus between the buttons that can be
// reached now (the topmost at their centre: a dialog's buttons, not the screen under its
// backdrop), Enter/Space press the focused one (with no focus shown, the reachable Default
// button, else they show the focus), Escape presses the reachable Cancel button (or
// calls OnCancel when there is none). The platform queues these with Navigate; they run with
// the pointer events, so every screen and dialog gets them without code of its own.
//
// It is made by the first Canvas that becomes enabled (or by EventSystem::Ensure at start-up)
// and, when the world draws, adds the UI as the render system's overlay, over the play field.
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/System.h"
#include "engine/ui/EventHandlers.h"

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace engine {

class Button;
class Canvas;
class GameObject;
class RenderDevice;

class EventSystem : public System {
public:
    EventSystem();
    ~EventSystem() override;

    // The world's event system, made if missing.
    static EventSystem& Ensure(World& world);
    // The current world's, or null (no world, or no UI yet).
    static EventSystem* Current();
    // Whether a pointer (-1: the mouse or single pointer; otherwise a touch's finger id) is
    // over a raycast target of the UI this frame. False when there is no UI.
    static bool PointerOverUi(int pointerId = -1);

    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The raycast target under a pointer this frame, or null.
    GameObject* HoveredObject(int pointerId = -1) const;
    // The topmost raycast target under a screen point (pixels, y up) over all canvases.
    GameObject* RaycastAll(glm::vec2 screenPoint);

    enum class NavCommand { Up, Down, Left, Right, Submit, Cancel };
    // Queues a key or controller command for this frame's event pass.
    void Navigate(NavCommand command);
    // Escape with no reachable Cancel button (the game's "back").
    std::function<void()> OnCancel;
    // The focused button, and whether the focus is shown (after a key was used; a tap hides it).
    Button* Focused() const;
    bool FocusShown() const { return _focusShown; }
    // Buttons a key can reach now, in draw order (the last is on top).
    std::vector<Button*> ReachableButtons(bool navigableOnly);

    // A press becomes a drag once it has moved this many canvas units (scaled to the screen).
    float DragThreshold = 10.0f;

    // Engine plumbing.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // Lays out every canvas for `screen` and records what they draw (done once a frame before
    // pointer events, and again before drawing when the frame is drawn).
    void LayoutAll(glm::vec2 screen);
    // Draws every canvas into `device`, laid out for its size.
    void DrawAll(RenderDevice& device);
    const std::vector<Ref<Canvas>>& Canvases() const { return _canvases; }

    // One pointer this frame, as input reports it.
    struct PointerSample {
        int Id = -1;
        glm::vec2 Position{0.0f}; // screen points, y up
        bool Pressed = false;     // went down this frame
        bool Held = false;        // down now
        bool Released = false;    // went up this frame (ended or cancelled)
    };
    // Runs the pointer events for this frame's samples (the frame hook calls it with what
    // engine::Input reports).
    void ProcessPointers(const std::vector<PointerSample>& samples);
    // Mouse wheel: `delta` y positive scrolls up.
    void ProcessScroll(glm::vec2 screenPoint, glm::vec2 delta);

    void Physics(World& world) override;
    void Render(World& world) override;

private:
    struct PointerState {
        PointerEventData Data;
        bool Down = false;
        uint64_t Frame = 0; // last frame it was reported
    };
    PointerState& StateFor(int id);
    const PointerState* FindState(int id) const;
    void Press(PointerState& s, glm::vec2 position);
    void Move(PointerState& s, glm::vec2 position);
    void Release(PointerState& s);
    void SortCanvases();
    void GatherInput(World& world, std::vector<PointerSample>& out, glm::vec2& scroll, glm::vec2& scrollAt);
    void HookRenderer(World& world);
    void RunNavigation();
    void MoveFocus(glm::vec2 direction);
    void DrawFocus(RenderDevice& device);

    std::vector<Ref<Canvas>> _canvases;
    bool _canvasOrderDirty = true;
    // Handlers hold a reference to a pointer's data while it runs: states never move.
    std::vector<std::unique_ptr<PointerState>> _pointers;
    std::vector<PointerSample> _samples;
    uint64_t _frame = 0;
    glm::vec2 _laidOutFor{0.0f};
    bool _overlayHooked = false;
    std::shared_ptr<bool> _alive;
    std::vector<NavCommand> _navQueue;
    Ref<Button> _focus;
    bool _focusShown = false;
    // Focused buttons a dialog covered, latest last: when the dialog goes the focus comes back
    // to the button that opened it.
    std::vector<Ref<Button>> _openers;
    static constexpr size_t MAX_OPENERS = 8;
};

// Sends an event to the handlers of `target` (every enabled component on it that implements
// H). Returns whether any took it.
template <class H, class F> bool ExecuteEvent(GameObject* target, F&& call);
// The nearest object from `start` upwards with an enabled handler of kind H, or null.
template <class H> GameObject* GetEventHandler(GameObject* start);

} // namespace engine

#include "engine/GameObject.h"

namespace engine {

template <class H, class F> bool ExecuteEvent(GameObject* target, F&& call) {
    if (!target || !target->ActiveInHierarchy()) return false;
    bool any = false;
    // Handlers may add or remove components: collect first.
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->Components())
        if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) handlers.emplace_back(c.get());
    for (auto& r : handlers) {
        Component* c = r.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        call(*dynamic_cast<H*>(c));
        any = true;
    }
    return any;
}

template <class H> GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* g = start; g;
         g = g->transform().Parent() ? g->transform().Parent()->GetGameObject() : nullptr) {
        for (auto& c : g->Components())
            if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return g;
    }
    return nullptr;
}

} // namespace engine
