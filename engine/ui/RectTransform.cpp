/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and keeps the
 * Transform's local x, y in step with them. Sync is the hub: it first adopts a move made directly
 * on the Transform, noticed by comparing with the position it last applied, then writes the
 * position the fields ask for. Static counters shared by all elements tell the cached parent, UI
 * parts and per-pass rectangle when they are out of date.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace engine {

SKYVANE_REGISTER_COMPONENT(RectTransform);

// The applied values are copied too, so a copy put under another parent with its local position
// unchanged keeps its anchored position at its first Sync.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other), _anchorMin(other._anchorMin), _anchorMax(other._anchorMax), _pivot(other._pivot),
      _anchored(other._anchored), _sizeDelta(other._sizeDelta), _synced(other._synced),
      _appliedLocal(other._appliedLocal), _appliedRef(other._appliedRef),
      _appliedParent(other._appliedParent) {
    ++s_epoch;
    LayoutChanges::Raise();
}

void RectTransform::Changed() const {
    if (GetGameObject()) transform().LayoutInputChanged();
}

void RectTransform::Visit(FieldVisitor& v) {
    v.Field("AnchorMin", _anchorMin);
    v.Field("AnchorMax", _anchorMax);
    v.Field("Pivot", _pivot);
    v.Field("AnchoredPosition", _anchored);
    v.Field("SizeDelta", _sizeDelta);
    // Visit does not know whether the visitor wrote anything, so it reports a change each time.
    Changed();
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetGameObject() ? transform().Parent() : nullptr;
    if (!parent) return nullptr;
    RectTransform* cached = _cacheParentRect.Get();
    // A parent found to have no rectangle is remembered as well, and looked at again only once
    // s_epoch has moved.
    if (parent != _cacheParent || (!cached && _cacheEpoch != s_epoch)) {
        cached = Of(*parent->GetGameObject());
        _cacheParent = parent;
        _cacheParentRect = cached;
        _cacheEpoch = s_epoch;
    }
    return cached;
}

glm::vec2 RectTransform::ReferencePoint(const RectTransform* parent) const {
    if (!parent) return glm::vec2(0.0f);
    Rect pr = parent->GetRect();
    // The pivot picks a point between the two anchors. In a parent spanning -360 to 360, anchors 0
    // and 1 with pivot 0.5 give 0, while both anchors at 1 give 360.
    glm::vec2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return pr.Min() + pr.Size() * anchor;
}

Rect RectTransform::GetRect() const {
    if (s_inPass && _rectPass == s_pass) return _passRect;
    glm::vec2 parentSize(0.0f);
    if (const RectTransform* parent = ParentRect()) parentSize = parent->GetRect().Size();
    // Without a parent rectangle the size is just SizeDelta. In a parent 720 wide, anchors 0 to 1
    // and a SizeDelta of -40 give 680, and pivot 0.5 puts X at -340.
    glm::vec2 size = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
    Rect r{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    if (s_inPass) {
        _passRect = r;
        _rectPass = s_pass;
    }
    return r;
}

void RectTransform::Sync() {
    if (!GetGameObject()) return;
    Transform& t = transform();
    const Transform* parent = t.Parent();
    RectTransform* parentRect = ParentRect();
    glm::vec3 local = t.LocalPosition();
    glm::vec2 at(local.x, local.y);
    // The first Sync has nothing to compare with, so the fields win over whatever position the
    // Transform had.
    if (_synced) {
        if (parent != _appliedParent) {
            // Re-parented keeping the world pose: the new local position is the truth. Kept
            // local values (Instantiate under a parent) keep the anchored position instead.
            if (at != _appliedLocal) _anchored = at - ReferencePoint(parentRect);
        } else if (at != _appliedLocal) {
            // Measured from the old reference point, so a parent resized since then is not counted
            // as part of the move. With the reference at 100, a Transform moved from 120 to 150
            // gives 50; if the reference is now 110, it ends at 160.
            _anchored = at - _appliedRef;
        }
    }
    glm::vec2 ref = ReferencePoint(parentRect);
    glm::vec2 want = ref + _anchored;
    if (want != at) t.SetLocalPosition({want.x, want.y, local.z});
    _appliedLocal = want;
    _appliedRef = ref;
    _appliedParent = parent;
    _synced = true;
}

glm::vec2 RectTransform::AnchoredPosition() {
    Sync();
    return _anchored;
}

glm::vec3 RectTransform::AnchoredPosition3D() {
    Sync();
    return {_anchored.x, _anchored.y, transform().LocalPosition().z};
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    // Settles an outside move first; otherwise the Sync below would adopt that move and overwrite
    // v.
    Sync();
    if (v != _anchored) Changed();
    _anchored = v;
    Sync();
}

void RectTransform::SetAnchoredPosition3D(glm::vec3 v) {
    SetAnchoredPosition({v.x, v.y});
    // The z has no field here and lives in the Transform alone, so it is written after x and y are
    // settled.
    glm::vec3 local = transform().LocalPosition();
    transform().SetLocalPosition({local.x, local.y, v.z});
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    Sync();
    if (v != _anchorMin) Changed();
    _anchorMin = v;
    Sync();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    Sync();
    if (v != _anchorMax) Changed();
    _anchorMax = v;
    Sync();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Sync();
    if (min != _anchorMin || max != _anchorMax) Changed();
    _anchorMin = min;
    _anchorMax = max;
    Sync();
}

void RectTransform::SetPivot(glm::vec2 v) {
    Sync();
    if (v != _pivot) Changed();
    _pivot = v;
    Sync();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    Sync();
    if (v != _sizeDelta) Changed();
    _sizeDelta = v;
    Sync();
}

glm::vec2 RectTransform::OffsetMin() {
    Sync();
    return _anchored - _sizeDelta * _pivot;
}

glm::vec2 RectTransform::OffsetMax() {
    Sync();
    return _anchored + _sizeDelta * (glm::vec2(1.0f) - _pivot);
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
    // Moves the lower-left corner and leaves the upper-right one in place. With size 100, pivot
    // 0.5 and position 0, going from -50 to -30 gives size 80 and position 10, so the far edge
    // stays at 50.
    glm::vec2 offset = v - OffsetMin();
    if (offset != glm::vec2(0.0f)) Changed();
    _sizeDelta -= offset;
    _anchored += offset * (glm::vec2(1.0f) - _pivot);
    Sync();
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    glm::vec2 offset = v - OffsetMax();
    if (offset != glm::vec2(0.0f)) Changed();
    _sizeDelta += offset;
    // The pivot shifts by its share of the growth, which holds the lower-left corner still.
    _anchored += offset * _pivot;
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    glm::vec2 parentSize(0.0f);
    if (const RectTransform* parent = ParentRect()) parentSize = parent->GetRect().Size();
    glm::vec2 delta = _sizeDelta;
    // GetRect's size formula solved for SizeDelta: 680 wanted in a stretched 720 gives -40.
    delta[i] = size - parentSize[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetCentered(glm::vec2 size) {
    Sync();
    // The anchored position is kept, so the element is centred on its parent only when that is
    // zero.
    Changed();
    _anchorMin = _anchorMax = _pivot = glm::vec2(0.5f);
    _sizeDelta = size;
    Sync();
}

void RectTransform::SetStretched() {
    Sync();
    Changed();
    _anchorMin = glm::vec2(0.0f);
    _anchorMax = glm::vec2(1.0f);
    _sizeDelta = glm::vec2(0.0f);
    _anchored = glm::vec2(0.0f);
    Sync();
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) {
    // The matrix below must already include this element's pending position.
    Sync();
    Rect r = GetRect();
    const Transform& t = transform();
    glm::mat4 m = t.LocalToWorldMatrix();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    out[0] = at(r.XMin(), r.YMin());
    out[1] = at(r.XMin(), r.YMax());
    out[2] = at(r.XMax(), r.YMax());
    out[3] = at(r.XMax(), r.YMin());
}

glm::vec2 RectTransform::WorldToAnchored(const glm::vec3& world) {
    Sync();
    const Transform* parent = transform().Parent();
    // At the top of the tree, world space takes the place of the parent's space.
    glm::vec3 p = parent ? parent->InverseTransformPoint(world) : world;
    return glm::vec2(p.x, p.y) - ReferencePoint(ParentRect());
}

glm::vec3 RectTransform::AnchoredToWorld(glm::vec2 anchored) {
    Sync();
    glm::vec2 local = ReferencePoint(ParentRect()) + anchored;
    glm::vec3 p(local.x, local.y, transform().LocalPosition().z);
    const Transform* parent = transform().Parent();
    return parent ? parent->TransformPoint(p) : p;
}

glm::vec2 RectTransform::WorldToLocal(const glm::vec3& world) {
    Sync();
    glm::vec3 p = transform().InverseTransformPoint(world);
    return {p.x, p.y};
}

bool RectTransform::ContainsWorldPoint(const glm::vec3& world) {
    // Testing in local space lets the check follow an element that is turned or scaled.
    return GetRect().Contains(WorldToLocal(world));
}

RectTransform* RectTransform::Of(const GameObject& object) {
    for (auto& c : object.Components())
        if (c->TypeName() == TYPE_NAME) return static_cast<RectTransform*>(c.get());
    return nullptr;
}

const RectTransform::Parts& RectTransform::UiParts() {
    // The element's counter starts at 0 and the shared one at 1, so the first call on an attached
    // element does the lookup.
    if (_partsEpoch != s_partsEpoch && GetGameObject()) {
        GameObject& g = gameObject();
        _parts = {g.GetComponent<engine::Graphic>(), g.GetComponent<CanvasGroup>(),
                  g.GetComponent<engine::Mask>()};
        _partsEpoch = s_partsEpoch;
    }
    return _parts;
}

void RectTransform::SetAsLastSibling() {
    transform().SetAsLastSibling();
}

void RectTransform::SetAsFirstSibling() {
    transform().SetAsFirstSibling();
}

} // namespace engine
