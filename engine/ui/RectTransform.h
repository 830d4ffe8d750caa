#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle.
//
// Anchors (0..1 of the parent's rectangle, min and max corner) say which part of the parent
// the element follows; the pivot (0..1 of the element) is the point that sits at the anchored
// position and about which it scales and turns. With both anchors equal the element keeps its
// size (SizeDelta is its size); with stretched anchors SizeDelta is added to the anchored span.
// Canvas units are design units: 720 wide on a narrow phone. y points up.
//
// The element's Transform stays the truth for local scale, rotation and z, and its local x, y
// are kept equal to "anchor reference point + AnchoredPosition". Moving the Transform directly
// (a world-position tween, SetPosition) is noticed and becomes the new anchored position, so
// both ways of placing an element work together. In content, an element is placed by its
// RectTransform fields; an object "position" is overridden by AnchoredPosition.
#include "engine/Component.h"
#include "engine/LayoutChanges.h"
#include "engine/Ref.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Graphic;
class CanvasGroup;
class Mask;
class GameObject;

// A rectangle in some local space, y up: (X, Y) is the lower-left corner.
struct Rect {
    float X = 0, Y = 0, Width = 0, Height = 0;
    float XMin() const { return X; }
    float YMin() const { return Y; }
    float XMax() const { return X + Width; }
    float YMax() const { return Y + Height; }
    glm::vec2 Min() const { return {X, Y}; }
    glm::vec2 Max() const { return {X + Width, Y + Height}; }
    glm::vec2 Size() const { return {Width, Height}; }
    glm::vec2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= X && p.y >= Y && p.x <= X + Width && p.y <= Y + Height; }
    bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
    SKYVANE_COMPONENT(RectTransform)
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() {
        ++s_epoch;
        LayoutChanges::Raise();
    }
    RectTransform(const RectTransform& other);
    ~RectTransform() override { LayoutChanges::Raise(); }

    glm::vec2 AnchorMin() const { return _anchorMin; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    glm::vec2 Pivot() const { return _pivot; }
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    // Where the pivot sits relative to the anchor reference point.
    glm::vec2 AnchoredPosition();
    glm::vec3 AnchoredPosition3D();

    // Each setter keeps the anchored position (the rectangle moves or grows with the change).
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetAnchoredPosition3D(glm::vec3 v);

    // Edges relative to the anchors: lower-left and upper-right corners of the rectangle
    // minus the corresponding anchor corners.
    glm::vec2 OffsetMin();
    glm::vec2 OffsetMax();
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);

    // The resulting rectangle in this element's local space (the pivot is the origin).
    Rect GetRect() const;
    glm::vec2 Size() const { return GetRect().Size(); }
    // Makes the rectangle `size` long along one axis, whatever the anchors are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors and pivot in the middle, this size: the usual form for an icon.
    void SetCentered(glm::vec2 size);
    // Anchors stretched over the whole parent, no margins.
    void SetStretched();

    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(glm::vec3 out[4]);
    // The anchored position that puts the pivot at a world point (and back). Reward images
    // fly from a world point to a counter with these.
    glm::vec2 WorldToAnchored(const glm::vec3& world);
    glm::vec3 AnchoredToWorld(glm::vec2 anchored);
    // A world point in this element's local space (x, y), and whether it is inside the rectangle.
    glm::vec2 WorldToLocal(const glm::vec3& world);
    bool ContainsWorldPoint(const glm::vec3& world);

    // Draw order is sibling order: last drawn on top.
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // The parent's rectangle, or null at the top of a UI tree.
    RectTransform* ParentRect() const;
    // The RectTransform of an object, or null; cheaper than GetComponent (no dynamic_cast),
    // which matters in the per-frame passes.
    static RectTransform* Of(const GameObject& object);

    // Engine plumbing: brings the Transform's local position in line with the anchored position
    // (the layout pass calls this top-down each frame; getters call it too).
    void Sync();
    // Engine plumbing: the UI parts on this object, looked up again only after UI components
    // were made or destroyed somewhere (the layout pass walks hundreds of these a frame).
    struct Parts {
        engine::Graphic* Image = nullptr; // any graphic: image, text, skeleton
        CanvasGroup* Group = nullptr;
        engine::Mask* Clip = nullptr;
    };
    const Parts& UiParts();
    // Engine plumbing: while a layout pass walks a tree nothing changes a rectangle, so each
    // element works its rectangle out once per pass (it depends on every parent's).
    static void BeginLayoutPass() {
        ++s_pass;
        s_inPass = true;
    }
    static void EndLayoutPass() { s_inPass = false; }
    static void UiComponentsChanged() {
        ++s_partsEpoch;
        LayoutChanges::Raise();
    }
    // Whether the CanvasGroups above let buttons work, as of the last layout.
    bool GroupsInteractable = true;

    void Awake() override { Sync(); }
    void Visit(FieldVisitor& v) override;

private:
    // A field of the rectangle changed: a layout input when a layout has seen this element.
    void Changed() const;
    // Where the pivot sits in the parent's space when AnchoredPosition is zero.
    glm::vec2 ReferencePoint(const RectTransform* parent) const;

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchored{0.0f};
    glm::vec2 _sizeDelta{100.0f};

    // What the last Sync wrote, to notice a Transform moved from outside.
    bool _synced = false;
    glm::vec2 _appliedLocal{0.0f};
    glm::vec2 _appliedRef{0.0f};
    const Transform* _appliedParent = nullptr;
    // Parent rectangle cache (not copied: a copy has its own parent).
    mutable const Transform* _cacheParent = nullptr;
    mutable Ref<RectTransform> _cacheParentRect;
    mutable uint32_t _cacheEpoch = 0;
    // Bumped whenever a RectTransform is made, so a cached "parent has none" is looked at again.
    static inline uint32_t s_epoch = 0;
    mutable Rect _passRect;
    mutable uint32_t _rectPass = 0;
    static inline uint32_t s_pass = 0;
    static inline bool s_inPass = false;
    Parts _parts;
    uint32_t _partsEpoch = 0;
    static inline uint32_t s_partsEpoch = 1;
};

} // namespace engine
