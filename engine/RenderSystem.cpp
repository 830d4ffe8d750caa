/*
 * Turns the active cameras into one picture on a device. Render hands its own device to DrawFrame,
 * which clears it, passes the cameras one by one to DrawCamera and then runs the overlays.
 * DrawCamera has CollectSorted fill _sorted for that camera and calls Draw on the result inside
 * the camera's clip. The camera, item and sort vectors are members reused between calls, so what
 * they hold lasts only until the next camera or frame refills them.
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
    // The layer number wraps at 32, so layer 33 tests bit 1 of the mask, just as layer 1 does.
    if (!(static_cast<unsigned>(cullingMask) & (1u << (g->Layer & 31)))) return false;
    return r->IsActiveAndEnabled();
}

// A key counts only when the ones before it tie. In one layer, order 1 at distance 3 draws before
// order 2 at distance 50, although the second is farther away; with equal orders the one at 50
// would draw first.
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

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetDevice(std::unique_ptr<RenderDevice> device) {
    _device = std::move(device);
    // With a null device Screen keeps the size it last had.
    if (_device) Screen::SetSize(_device->Width(), _device->Height());
}

void RenderSystem::BeginFrame(World&) {
    if (!_device) return;
    _device->RefreshSize();
    Screen::SetSize(_device->Width(), _device->Height());
}

void RenderSystem::Render(World& world) {
    // Nothing is presented on this path and DrawnFrame() keeps its old value. The cameras still go
    // through handles here, since a hook can remove one that is yet to come.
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
    device.Clear({0, 0, 0, 1}); // black wherever no camera draws
    _lastDrawn.clear();
    Camera::ActiveCameras(_cameras);
    // Hooks may remove cameras; work on handles.
    _cameraRefs.assign(_cameras.begin(), _cameras.end());
    for (auto& ref : _cameraRefs)
        if (Camera* c = ref.Get()) DrawCamera(*c, device);
    // Walked by index, because a callback may call AddOverlay and reallocate the vector. The
    // function is copied before the call for the same reason, and so that an overlay can remove
    // itself while it runs.
    for (size_t i = 0; i < _overlays.size(); ++i) {
        if (!_overlays[i].Draw) continue;
        auto draw = _overlays[i].Draw;
        draw(device);
        while (device.HasClip()) // an overlay that forgot a PopClip does not clip the next
            device.PopClip();
    }
    // RemoveOverlay only empties Draw, so entries leave the vector here, once nothing is walking
    // it.
    std::erase_if(_overlays, [](const Overlay& o) { return !o.Draw; });
}

void RenderSystem::DrawCamera(Camera& camera, RenderDevice& device) {
    camera.RunPreRender();
    // Tested after the hooks, since one of them may have switched this camera off.
    if (!camera.IsActiveAndEnabled()) return;
    glm::vec2 size = device.Size();
    glm::vec4 r = camera.PixelRect(size);
    // PixelRect counts y from the bottom and the device from the top. On a frame 1280 high, a
    // viewport with y 0 and height 640 gets 1280 - 0 - 640 = 640 as its top edge, the lower half.
    RectF rect{r.x, size.y - r.y - r.w, r.z, r.w};
    if (rect.Empty()) return;
    // With other clear modes, whatever earlier cameras drew in this rectangle stays visible
    // underneath.
    if (camera.ClearFlags == CameraClear::SolidColor)
        device.FillRect(rect, camera.BackgroundColor, BlendMode::Replace);
    glm::mat4 toPixel = camera.WorldToPixelMatrix(size);
    CollectSorted(camera, toPixel, _sorted);
    device.PushClip(rect);
    RenderContext ctx{device, camera, toPixel, camera.PixelsPerUnit(size)};
    for (Renderer* rd : _sorted) {
        rd->Draw(ctx);
        _lastDrawn.push_back(rd);
    }
    device.PopClip();
}

void RenderSystem::CollectSorted(Camera& camera, const glm::mat4& toPixel, std::vector<Renderer*>& out) {
    out.clear();
    _items.clear();
    // The z of the pixel mapping is the distance from the camera, so the sort needs no separate
    // view matrix.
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

    // Without groups every renderer is a sibling of every other, so one flat sort does and no
    // parent chain has to be walked.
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
    // Maps a group to its index in _items, so that renderers sharing a group land in one item.
    std::unordered_map<SortingGroup*, int> groupItem;
    std::vector<SortingGroup*> chain;
    for (Renderer* r : Renderer::All()) {
        if (!IsDrawable(r, camera.CullingMask)) continue;
        chain.clear();
        for (Transform* t = &r->transform(); t; t = t->Parent())
            if (auto* g = t->GetGameObject()->GetComponent<SortingGroup>(); g && g->IsActiveAndEnabled())
                chain.push_back(g);
        // Items grow as we go: name the parent by index, not by pointer.
        int parent = -1;
        // Reads `parent` at each call, so the list it returns moves down the tree with the loop
        // below. Call it only after pushing to _items, as growth would leave the returned
        // reference dangling.
        auto siblings = [&]() -> std::vector<int>& { return parent < 0 ? roots : _items[parent].Children; };
        // For a renderer in group B inside group A the chain is B, A. Walked backwards on an empty
        // tree, A becomes item 0 in roots, B item 1 among A's children, and the renderer item 2
        // among B's.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) { // outermost first
            SortingGroup* g = *it;
            auto found = groupItem.find(g);
            int index;
            // A group gets its item when its first drawable renderer turns up, so groups with
            // nothing to draw never enter the sort.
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
    // Sorts one level and writes it out depth first. Members compete only with their siblings: a
    // renderer of order 100 in a group of order 0 still draws before an item of order 1 beside
    // that group in the same layer.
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
    // Inserts behind entries of equal order, so those draw in the order they were added. With
    // orders 0, 5, 5 a new 0 goes to index 1 and a new 5 to the end.
    auto at = std::upper_bound(_overlays.begin(), _overlays.end(), order,
                               [](int o, const Overlay& ov) { return o < ov.Order; });
    _overlays.insert(at, Overlay{id, order, std::move(draw)});
    return id;
}

void RenderSystem::RemoveOverlay(OverlayId id) {
    for (auto& o : _overlays)
        if (o.Id == id) o.Draw = nullptr;
}

} // namespace engine
