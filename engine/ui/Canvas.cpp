/*
 * Lays out a tree of UI elements, draws it and finds the element under a screen point. Rebuild
 * places the root for the screen size, then walks the tree and writes flat lists of items and clip
 * rectangles. Draw goes through the items in order and Raycast from the end, so what is painted
 * last is hit first. Both use the lists of the last Rebuild, which therefore has to come first.
 * While the placement and the layout generation stay the same, Rebuild keeps the lists.
 */
#include "engine/ui/Canvas.h"

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/RenderDevice.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

SKYVANE_REGISTER_COMPONENT(Canvas);

void Canvas::Visit(FieldVisitor& v) {
    v.Field("RenderMode", RenderMode);
    v.Field("SortingOrder", SortingOrder);
    v.Field("PlaneDistance", PlaneDistance);
}

void Canvas::OnEnable() {
    EventSystem::Ensure(GetWorld()).AddCanvas(this);
}

void Canvas::OnDisable() {
    // Looked up rather than ensured, and null is accepted: a canvas may be disabled when no event
    // system is registered.
    if (auto* es = GetWorld().GetSystem<EventSystem>()) es->RemoveCanvas(this);
}

bool Canvas::IsWide(glm::vec2 screen) {
    return screen.y > 0.0f && screen.x / screen.y > WIDE_RATIO;
}

// A wide screen keeps the design height, any other the design width, and the other side follows
// the screen's proportions. Size times ScaleFactor gives the screen size back on both axes.
glm::vec2 Canvas::LayoutSize(glm::vec2 screen) {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return {DESIGN_WIDTH, DESIGN_HEIGHT};
    if (IsWide(screen)) return {screen.x * DESIGN_HEIGHT / screen.y, DESIGN_HEIGHT};
    return {DESIGN_WIDTH, screen.y * DESIGN_WIDTH / screen.x};
}

// Pixels per layout unit, taken from the side LayoutSize holds fixed; the two must pick the same
// side.
float Canvas::ScaleFactor(glm::vec2 screen) {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    return IsWide(screen) ? screen.y / DESIGN_HEIGHT : screen.x / DESIGN_WIDTH;
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = transform().Parent(); t; t = t->Parent())
        if (t->GetGameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::Find(const GameObject& object) {
    Canvas* found = nullptr;
    // No early exit: the last canvas met on the way up is the outermost. The object itself counts
    // too, and the result is null when there is none.
    for (const Transform* t = &object.transform(); t; t = t->Parent())
        if (auto* c = t->GetGameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

// Only computes and moves nothing, so Rebuild can compare the result with the last placement
// before doing any work.
Canvas::Placement Canvas::Place(glm::vec2 screen) const {
    Placement p;
    p.Screen = screen;
    p.Size = LayoutSize(screen);
    p.Scale = ScaleFactor(screen);
    // In these values a world unit is one pixel. A camera canvas replaces them below, but keeps
    // them when there is no main camera.
    p.Center = glm::vec3(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
    p.WorldPerUnit = p.Scale;
    if (RenderMode == CanvasRenderMode::ScreenSpaceCamera) {
        if (Camera* cam = Camera::Main()) {
            p.Center = cam->ScreenToWorldPoint(glm::vec3(p.Center.x, p.Center.y, PlaneDistance), screen);
            float ppu = cam->PixelsPerUnit(screen);
            // Layout units to pixels to world units: a scale of 2 at 100 pixels per world unit
            // gives 0.02.
            p.WorldPerUnit = ppu > 0.0f ? p.Scale / ppu : p.Scale;
            // World -> screen is affine for an orthographic camera: read it off three points.
            glm::vec3 o = cam->WorldToScreenPoint(glm::vec3(0.0f), screen);
            // The steps along world x and y become the first two columns and the origin's screen
            // point the translation.
            glm::vec3 ex = cam->WorldToScreenPoint(glm::vec3(1.0f, 0.0f, 0.0f), screen) - o;
            glm::vec3 ey = cam->WorldToScreenPoint(glm::vec3(0.0f, 1.0f, 0.0f), screen) - o;
            p.ScreenFromWorld =
                glm::mat4(glm::vec4(ex.x, ex.y, 0.0f, 0.0f), glm::vec4(ey.x, ey.y, 0.0f, 0.0f),
                          glm::vec4(0.0f, 0.0f, 1.0f, 0.0f), glm::vec4(o.x, o.y, 0.0f, 1.0f));
        }
    }
    return p;
}

void Canvas::PlaceRoot(const Placement& p) {
    _size = p.Size;
    _scale = p.Scale;
    _screenFromWorld = p.ScreenFromWorld;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    Transform& t = transform();
    // With pivot and anchors in the middle, the position set below is the centre of the rectangle.
    rt->SetPivot(glm::vec2(0.5f));
    rt->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rt->SetSizeDelta(_size);
    t.SetPosition(p.Center);
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Dividing by the parent's scale keeps the canvas at its intended world size: 2 under a parent
    // scaled by 4 gives a local 0.5. A zero parent scale is treated as 1 to avoid the division.
    glm::vec3 parentScale = t.Parent() ? t.Parent()->LossyScale() : glm::vec3(1.0f);
    auto safe = [](float s) { return s == 0.0f ? 1.0f : s; };
    t.SetLocalScale({p.WorldPerUnit / safe(parentScale.x), p.WorldPerUnit / safe(parentScale.y),
                     p.WorldPerUnit / safe(parentScale.z)});
    rt->Sync();
}

namespace {
glm::mat4 LocalMatrix(const Transform& t) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), t.LocalPosition());
    m *= glm::mat4_cast(t.LocalRotation());
    return glm::scale(m, t.LocalScale());
}

// The upright screen rectangle around a local rectangle.
Rect ScreenBounds(const glm::mat4& localToScreen, const Rect& r) {
    // Starts inside out, so the first corner sets both ends. All four corners are needed because a
    // rotation can make any of them the extreme one.
    glm::vec2 lo(1e30f), hi(-1e30f);
    const glm::vec2 corners[4] = {r.Min(), {r.XMin(), r.YMax()}, r.Max(), {r.XMax(), r.YMin()}};
    for (auto c : corners) {
        glm::vec4 s = localToScreen * glm::vec4(c.x, c.y, 0.0f, 1.0f);
        lo = glm::min(lo, glm::vec2(s));
        hi = glm::max(hi, glm::vec2(s));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    // Rectangles that do not meet get size zero, not a negative one: 0..10 and 20..30 give x 20
    // and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
} // namespace

namespace {
// Floats are compared exactly, so even a tiny shift counts as a difference.
bool SameItems(const std::vector<Canvas::Item>& a, const std::vector<Canvas::Item>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const Canvas::Item &x = a[i], &y = b[i];
        if (x.Target != y.Target || x.Raw != y.Raw || x.LocalToScreen != y.LocalToScreen ||
            x.Alpha != y.Alpha || x.Clip != y.Clip || x.Draws != y.Draws || x.Raycast != y.Raycast)
            return false;
    }
    return true;
}
} // namespace

void Canvas::Rebuild(glm::vec2 screen) {
    if (!GetGameObject() || !gameObject().ActiveInHierarchy()) {
        // Empty lists leave Draw and Raycast nothing to do while hidden, and clearing _laidOut
        // forces a full layout on return.
        _items.clear();
        _clips.clear();
        _laidOut = false;
        return;
    }
    Placement placement = Place(screen);
    if (_laidOut && _generation == LayoutChanges::Generation() && placement == _placed) {
        // With a listener set, the kept layout is checked by doing it again. The lists are copied
        // first because Layout overwrites them; a difference means something changed without
        // raising the generation. This check does not count in _layoutPasses.
        if (!OnStaleLayout) return;
        std::vector<Item> items = _items;
        std::vector<Rect> clips = _clips;
        Layout(placement);
        if (!SameItems(items, _items) || clips != _clips) OnStaleLayout(*this);
        return;
    }
    Layout(placement);
    ++_layoutPasses;
}

void Canvas::Layout(const Placement& placement) {
    _items.clear();
    _clips.clear();
    // Comes before the walk, which reads the root's new pose and _screenFromWorld.
    PlaceRoot(placement);
    Transform& t = transform();
    // The root's place depends on its parents' poses too.
    for (Transform* p = t.Parent(); p; p = p->Parent())
        p->MarkLaidOut();
    glm::mat4 parentWorld = t.Parent() ? t.Parent()->LocalToWorldMatrix() : glm::mat4(1.0f);
    RectTransform::BeginLayoutPass();
    // The walk starts with full alpha, raycasts and interaction allowed, and -1 for no clip.
    Collect(t, parentWorld, 1.0f, true, true, -1);
    RectTransform::EndLayoutPass();
    // Laying out may itself move elements (a rectangle following its parent's new size), which
    // raises the generation: what counts is the state after it.
    _placed = placement;
    _generation = LayoutChanges::Generation();
    _laidOut = true;
}

// Adds a parent before its children, so list order is paint order. Alpha, flags and clip are
// passed by value, so a group or mask affects its own subtree and not its siblings.
void Canvas::Collect(Transform& t, const glm::mat4& parentWorld, float alpha, bool blocks, bool interactable,
                     int clip) {
    GameObject& g = t.gameObject();
    // Seen by a layout: from now on its changes raise the layout generation (an inactive
    // object's activation too).
    t.MarkLaidOut();
    if (!g.ActiveSelf() || g.IsDestroying()) return;
    // No dynamic_cast here (hundreds of objects a frame): the RectTransform by its type name,
    // the other parts from its cache.
    RectTransform* rt = RectTransform::Of(g);
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    Mask* mask = nullptr;
    if (rt) {
        const RectTransform::Parts& parts = rt->UiParts();
        graphic = parts.Image;
        group = parts.Group;
        mask = parts.Clip;
    } else {
        graphic = g.GetComponent<Graphic>();
        group = g.GetComponent<CanvasGroup>();
    }
    // Must precede LocalMatrix: syncing may move the element to follow its parent's new size.
    if (rt) rt->Sync();
    glm::mat4 world = parentWorld * LocalMatrix(t);
    if (group && group->IsEnabled()) {
        // An alpha of 0.5 inside a group of 0.5 gives 0.25; with IgnoreParentGroups it stays 0.5.
        alpha = group->IgnoreParentGroups ? group->Alpha : alpha * group->Alpha;
        blocks = group->IgnoreParentGroups ? group->BlocksRaycasts : blocks && group->BlocksRaycasts;
        interactable = group->IgnoreParentGroups ? group->Interactable : interactable && group->Interactable;
    }
    // Button::IsInteractable reads this, so its answer about groups is as fresh as the last
    // layout.
    if (rt) rt->GroupsInteractable = interactable;
    glm::mat4 toScreen = _screenFromWorld * world;
    int childClip = clip;
    bool masking = mask && mask->IsEnabled() && rt;
    if (masking) {
        Rect r = ScreenBounds(toScreen, rt->GetRect());
        // Cutting by the clip already in force makes each entry complete in itself, so Draw needs
        // just one clip at a time.
        if (clip >= 0) r = Intersect(r, _clips[static_cast<size_t>(clip)]);
        childClip = static_cast<int>(_clips.size());
        _clips.push_back(r);
    }
    if (graphic && graphic->IsEnabled()) {
        Item item;
        item.Target = graphic->GetHandle();
        item.Raw = graphic;
        item.LocalToScreen = toScreen;
        item.Alpha = alpha;
        // The outer clip, not childClip: a mask cuts its children but not its own graphic.
        item.Clip = clip;
        // A mask graphic that is not shown stays in the list, so it can still take raycasts.
        item.Draws = !(masking && !mask->ShowMaskGraphic);
        item.Raycast = blocks && graphic->RaycastTarget && rt;
        _items.push_back(item);
    }
    for (Transform* child : t.Children())
        Collect(*child, world, alpha, blocks, interactable, childClip);
}

void Canvas::Draw(RenderDevice& device) const {
    UiDrawContext ctx;
    ctx.Device = &device;
    ctx.FrameHeight = static_cast<float>(device.Height());
    // Differs from both a clip index and -1, so the first item drawn always sets the clip state.
    int pushed = -2;
    RectF clip;
    for (const Item& item : _items) {
        if (!item.Draws || item.Alpha <= 0.0f) continue;
        // The list may outlive a graphic, so its handle is resolved instead of using Raw.
        auto* graphic = static_cast<Graphic*>(Object::Resolve(item.Target));
        if (!graphic) continue;
        if (item.Clip != pushed) {
            if (pushed >= 0) device.PopClip();
            if (item.Clip >= 0) {
                const Rect& r = _clips[static_cast<size_t>(item.Clip)];
                // Layout counts y from the bottom, the device clip from the top: in a frame 1000
                // high, a rectangle at y 100 with height 200 starts at 700.
                clip = {r.X, ctx.FrameHeight - r.YMax(), r.Width, r.Height};
                device.PushClip(clip);
            }
            pushed = item.Clip;
            ctx.Clip = item.Clip >= 0 ? &clip : nullptr;
        }
        if (item.Clip >= 0 && _clips[static_cast<size_t>(item.Clip)].Width <= 0.0f) continue;
        ctx.LocalToScreen = item.LocalToScreen;
        ctx.Alpha = item.Alpha;
        graphic->Draw(ctx);
    }
    if (pushed >= 0) device.PopClip();
}

GameObject* Canvas::Raycast(glm::vec2 p) const {
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        // Draws and Alpha are not looked at here, so an unpainted item can still be hit.
        if (!it->Raycast) continue;
        if (it->Clip >= 0 && !_clips[static_cast<size_t>(it->Clip)].Contains(p)) continue;
        auto* graphic = static_cast<Graphic*>(Object::Resolve(it->Target));
        if (!graphic) continue;
        RectTransform* rt = RectTransform::Of(graphic->gameObject());
        if (!rt) continue;
        // Bringing the point into the element's own space lets the plain rectangle test work for
        // rotated and scaled elements.
        glm::vec4 local = glm::inverse(it->LocalToScreen) * glm::vec4(p.x, p.y, 0.0f, 1.0f);
        glm::vec2 l(local.x, local.y);
        if (rt->GetRect().Contains(l) && graphic->HitTest(l)) return graphic->GetGameObject();
    }
    return nullptr;
}

glm::vec3 Canvas::ScreenToWorld(glm::vec2 p) const {
    glm::vec4 w = glm::inverse(_screenFromWorld) * glm::vec4(p.x, p.y, 0.0f, 1.0f);
    // The screen point carries no depth, so a camera canvas supplies that of its own plane.
    float z = RenderMode == CanvasRenderMode::ScreenSpaceCamera ? transform().Position().z : 0.0f;
    return {w.x, w.y, z};
}

glm::vec2 Canvas::WorldToScreen(const glm::vec3& world) const {
    glm::vec4 s = _screenFromWorld * glm::vec4(world.x, world.y, 0.0f, 1.0f);
    return {s.x, s.y};
}

glm::vec2 Canvas::ScreenToLocal(const Transform& element, glm::vec2 screenPoint) const {
    // Goes through world space using the element's current transform, not the matrix stored at
    // layout.
    glm::vec3 local = element.InverseTransformPoint(ScreenToWorld(screenPoint));
    return {local.x, local.y};
}

} // namespace engine
