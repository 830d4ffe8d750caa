/*
 * Turns the active cameras, their renderers and the overlays into one frame on a device. Render
 * calls DrawFrame, which takes the cameras one by one and then runs the overlays. For each camera,
 * CollectSorted fills _sorted, FirstSeen finds how much of its start is hidden, and the rest is
 * drawn under the camera's clip. StartFrame may be called several times in a frame, but only its
 * first call acts. The camera, sort and cover lists are members refilled on each use, so their
 * contents hold only until the next camera or frame.
 */
#include "engine/RenderSystem.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SortingGroup.h"
#include "engine/World.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

// One entry of the sort: a renderer, or a sorting group with its members.
struct RenderSystem::SortItem {
    int Layer = 0;
    int Order = 0;
    float Distance = 0.0f;
    uint64_t Creation = 0;
    bool IsGroup = false;
    Renderer* R = nullptr;
    std::vector<int> Children; // items inside a group
};

namespace {

bool IsDrawable(const Renderer* r, int cullingMask) {
    GameObject* g = r->GetGameObject();
    if (!g || !g->GetScene() || !g->GetScene()->IsLive() || g->IsDestroying()) return false;
    // The layer wraps to 0..31, so layer 33 tests bit 1; the unsigned shift keeps bit 31 well
    // defined.
    if (!(static_cast<unsigned>(cullingMask) & (1u << (g->Layer & 31)))) return false;
    return r->IsActiveAndEnabled();
}

// The first key that differs decides: layer 0 order 5 draws before layer 1 order 0. Creation
// breaks the remaining ties, because std::sort does not keep equal items in their former order.
bool Before(const RenderSystem::SortItem& a, const RenderSystem::SortItem& b) {
    if (a.Layer != b.Layer) return a.Layer < b.Layer;
    if (a.Order != b.Order) return a.Order < b.Order;
    if (a.Distance != b.Distance) return a.Distance > b.Distance; // farther first
    return a.Creation < b.Creation;
}
} // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> device) : _device(std::move(device)) {
    if (_device) Screen::SetSize(_device->Width(), _device->Height());
}

// Defaulted here, where SortItem is a complete type, as destroying the vector of them needs it.
RenderSystem::~RenderSystem() = default;

void RenderSystem::SetDevice(std::unique_ptr<RenderDevice> device) {
    _device = std::move(device);
    if (_device) Screen::SetSize(_device->Width(), _device->Height());
}

void RenderSystem::BeginFrame(World&) {
    if (!_device) return;
    _device->RefreshSize();
    Screen::SetSize(_device->Width(), _device->Height());
}

void RenderSystem::Render(World& world) {
    if (!_device || !DrawEnabled) {
        Camera::ActiveCameras(_cameras);
        _cameraRefs.assign(_cameras.begin(), _cameras.end());
        for (auto& ref : _cameraRefs)
            if (Camera* c = ref.Get()) c->RunPreRender();
        return;
    }
    DrawFrame(world, *_device);
    _device->Present();
    _drawnFrame = world.GetTime().FrameCount;
}

void RenderSystem::DrawFrame(World&, RenderDevice& device) {
    _lastDrawn.clear();
    _frameStarted = false;
    Camera::ActiveCameras(_cameras);
    // Hooks may remove cameras; work on handles.
    _cameraRefs.assign(_cameras.begin(), _cameras.end());
    for (auto& ref : _cameraRefs)
        if (Camera* c = ref.Get()) DrawCamera(*c, device);
    // Does nothing if a camera has started the frame; with no active camera, or only empty
    // viewports, this clears it to black.
    StartFrame(device, false);
    for (size_t i = 0; i < _overlays.size(); ++i) {
        if (!_overlays[i].Draw) continue;
        // Runs a copy, since the overlay may add or remove overlays while it draws: that can move
        // the vector's elements or empty the very function being run.
        auto draw = _overlays[i].Draw;
        draw(device);
        while (device.HasClip()) // an overlay that forgot a PopClip does not clip the next
            device.PopClip();
    }
    // Removed overlays are erased only now, so the indices of the loop above do not shift under
    // it.
    std::erase_if(_overlays, [](const Overlay& o) { return !o.Draw; });
}

void RenderSystem::StartFrame(RenderDevice& device, bool paintedOver) {
    if (_frameStarted) return;
    _frameStarted = true;
    if (paintedOver)
        device.BeginUnclearedFrame();
    else
        device.Clear({0, 0, 0, 1}); // black wherever no camera draws
}

namespace {
// Whether the rectangles together cover `area` (a handful of them: every cell of the grid
// their edges make is looked at).
bool Covers(const std::vector<RectF>& rects, const RectF& area) {
    // Grid lines start with the area's own edges; rectangle edges on or outside them add nothing.
    std::vector<float> xs{area.X, area.X + area.W}, ys{area.Y, area.Y + area.H};
    for (const RectF& r : rects) {
        for (float x : {r.X, r.X + r.W})
            if (x > area.X && x < area.X + area.W) xs.push_back(x);
        for (float y : {r.Y, r.Y + r.H})
            if (y > area.Y && y < area.Y + area.H) ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (size_t j = 0; j + 1 < ys.size(); ++j)
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            // No edge crosses the inside of a cell, so its midpoint speaks for all of it. For an
            // area 100 wide and full-height rectangles at 0..60 and 70..100, the cells are 0..60,
            // 60..70 and 70..100; midpoint 65 lies in neither, so the area is not covered.
            const float cx = (xs[i] + xs[i + 1]) * 0.5f, cy = (ys[j] + ys[j + 1]) * 0.5f;
            if (std::none_of(rects.begin(), rects.end(), [&](const RectF& r) { return r.Contains(cx, cy); }))
                return false;
        }
    return true;
}

// More opaque pictures than this are not worth the grid.
constexpr size_t MAX_COVER_RECTS = 24;
} // namespace

// Walks from the topmost renderer down, gathering opaque areas until they cover the view. With
// five renderers, if 3 hides the left half and 1 the right half, the result is 1: only renderer 0
// is skipped, and 2 and 4 still draw whether opaque or not.
size_t RenderSystem::FirstSeen(const RenderContext& ctx, const RectF& area) {
    _cover.clear();
    for (size_t i = _sorted.size(); i-- > 0;) {
        RectF r;
        if (!_sorted[i]->OpaqueArea(ctx, r)) continue;
        r = r.Intersect(area);
        if (r.Empty()) continue;
        _cover.push_back(r);
        if (Covers(_cover, area)) return i;
        // Giving up is harmless: the caller then draws everything.
        if (_cover.size() >= MAX_COVER_RECTS) break;
    }
    return SIZE_MAX;
}

void RenderSystem::DrawCamera(Camera& camera, RenderDevice& device) {
    camera.RunPreRender();
    // Checked after the hook, which may have switched the camera off.
    if (!camera.IsActiveAndEnabled()) return;
    glm::vec2 size = device.Size();
    glm::vec4 r = camera.PixelRect(size);
    // The camera's rectangle is y up from the bottom: in a frame 1000 high, y 100 and height 300
    // give a top edge of 600.
    RectF rect{r.x, size.y - r.y - r.w, r.z, r.w};
    if (rect.Empty()) return;
    glm::mat4 toPixel = camera.WorldToPixelMatrix(size);
    CollectSorted(camera, toPixel, _sorted);
    RenderContext ctx{device, camera, toPixel, camera.PixelsPerUnit(size)};
    // Opaque pictures that cover the whole view (a stage's land) hide the clear and whatever
    // was drawn before them: none of it is drawn.
    const RectF seenArea = rect.Intersect({0, 0, size.x, size.y});
    const RectF whole{0, 0, size.x, size.y};
    const size_t first = seenArea.Empty() ? SIZE_MAX : FirstSeen(ctx, seenArea);
    const bool covered = first != SIZE_MAX;
    // The clear may be left out only when this camera fills the entire frame, not just its own
    // viewport.
    StartFrame(device, (covered || camera.ClearFlags == CameraClear::SolidColor) && seenArea == whole);
    if (camera.ClearFlags == CameraClear::SolidColor && !covered)
        device.FillRect(rect, camera.BackgroundColor, BlendMode::Replace);
    device.PushClip(rect);
    for (size_t i = covered ? first : 0; i < _sorted.size(); ++i) {
        _sorted[i]->Draw(ctx);
        // Appended across cameras, so a renderer drawn by two cameras is listed twice.
        _lastDrawn.push_back(_sorted[i]);
    }
    device.PopClip();
}

void RenderSystem::CollectSorted(Camera& camera, const glm::mat4& toPixel, std::vector<Renderer*>& out) {
    out.clear();
    _items.clear();
    auto distance = [&](const glm::vec3& p) { return (toPixel * glm::vec4(p, 1.0f)).z; };
    auto makeItem = [&](Renderer* r) {
        SortItem it;
        it.Layer = r->SortingLayerValue();
        it.Order = r->SortingOrder;
        it.Distance = distance(r->SortPosition());
        it.Creation = r->CreationIndex();
        it.R = r;
        return it;
    };

    // Without groups a flat sort is enough, and the parent walk for each renderer is saved.
    if (SortingGroup::Count() == 0) {
        for (Renderer* r : Renderer::All())
            if (IsDrawable(r, camera.CullingMask)) _items.push_back(makeItem(r));
        std::sort(_items.begin(), _items.end(), Before);
        for (auto& it : _items)
            out.push_back(it.R);
        return;
    }

    // With groups: a tree of items; each group is one item among its siblings.
    std::vector<int> roots;
    std::unordered_map<SortingGroup*, int> groupItem;
    std::vector<SortingGroup*> chain;
    for (Renderer* r : Renderer::All()) {
        if (!IsDrawable(r, camera.CullingMask)) continue;
        chain.clear();
        // Collects the enclosing groups from the innermost out, including one on the renderer's
        // own object.
        for (Transform* t = &r->transform(); t; t = t->Parent())
            if (auto* g = t->GetGameObject()->GetComponent<SortingGroup>(); g && g->IsActiveAndEnabled())
                chain.push_back(g);
        // Items grow as we go: name the parent by index, not by pointer.
        int parent = -1;
        auto siblings = [&]() -> std::vector<int>& { return parent < 0 ? roots : _items[parent].Children; };
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) { // outermost first
            SortingGroup* g = *it;
            auto found = groupItem.find(g);
            int index;
            // A group gets its item when its first drawable renderer turns up; later members find
            // it in the map, and a group with nothing to draw never enters the sort.
            if (found == groupItem.end()) {
                SortItem gi;
                gi.IsGroup = true;
                gi.Layer = Renderer::SortingLayerValue(g->SortingLayerName);
                gi.Order = g->SortingOrder;
                gi.Distance = distance(g->transform().Position());
                gi.Creation = g->CreationIndex();
                index = static_cast<int>(_items.size());
                _items.push_back(std::move(gi));
                groupItem[g] = index;
                siblings().push_back(index);
            } else {
                index = found->second;
            }
            parent = index;
        }
        int index = static_cast<int>(_items.size());
        _items.push_back(makeItem(r));
        siblings().push_back(index);
    }
    // Sorts siblings only among themselves, so a group's members stay together: in a group of
    // order 1, a member of order 50 still draws before an outside renderer of order 2 on the same
    // layer.
    auto emit = [&](auto& self, std::vector<int>& list) -> void {
        std::sort(list.begin(), list.end(), [&](int a, int b) { return Before(_items[a], _items[b]); });
        for (int i : list) {
            if (_items[i].IsGroup) {
                std::vector<int> children = _items[i].Children;
                self(self, children);
            } else {
                out.push_back(_items[i].R);
            }
        }
    };
    emit(emit, roots);
}

RenderSystem::OverlayId RenderSystem::AddOverlay(std::function<void(RenderDevice&)> draw, int order) {
    OverlayId id = _nextOverlay++;
    // upper_bound places a new overlay after those of equal order, so equals draw in the order
    // they were added.
    auto at = std::upper_bound(_overlays.begin(), _overlays.end(), order,
                               [](int o, const Overlay& ov) { return o < ov.Order; });
    _overlays.insert(at, Overlay{id, order, std::move(draw)});
    return id;
}

void RenderSystem::RemoveOverlay(OverlayId id) {
    // Only empties the function, which keeps the list intact if an overlay calls this while
    // drawing; an unknown id changes nothing.
    for (auto& o : _overlays)
        if (o.Id == id) o.Draw = nullptr;
}

} // namespace engine
