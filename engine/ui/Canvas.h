#pragma once
// The root of a UI tree. Every screen is laid out for a 720 x 1280 design screen and scaled
// to the real one: by width on a narrow phone, by height on a wide one (width / height above
// 0.57), so the layout size is 720 wide and taller on a tall phone, 1280 high and wider on a
// wide one. The canvas's own rectangle is that layout size; children anchor to it.
//
// ScreenSpaceOverlay (the default): the UI's world space is the screen, in pixels from the
// bottom-left, y up. ScreenSpaceCamera: the UI's world space is the main camera's play
// field, so a UI element and a play-field object can be placed by the same world point; the
// canvas still covers the whole screen and follows the camera.
//
// Draw order: root canvases by SortingOrder, then depth first through the tree in sibling
// order (the last child draws on top). The pointer hits the topmost raycast target.
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

class Graphic;
class RenderDevice;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
    SKYVANE_COMPONENT(Canvas)
public:
    static constexpr float DESIGN_WIDTH = 720.0f;
    static constexpr float DESIGN_HEIGHT = 1280.0f;
    // Above this width / height a screen is wide and is fitted by height.
    static constexpr float WIDE_RATIO = 0.57f;

    CanvasRenderMode RenderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int SortingOrder = 0;
    // Camera mode: how far in front of the camera the UI plane sits.
    float PlaneDistance = 10.0f;

    void Visit(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // The scaling rules, for a screen of `screen` pixels.
    static bool IsWide(glm::vec2 screen);
    static glm::vec2 LayoutSize(glm::vec2 screen);
    // Screen pixels per canvas unit.
    static float ScaleFactor(glm::vec2 screen);

    // Size and scale of the last layout.
    glm::vec2 Size() const { return _size; }
    float Scale() const { return _scale; }

    // A canvas with no canvas above it; nested canvases are laid out by their root.
    bool IsRootCanvas() const;

    // Lays the tree out for a screen of that size and records what to draw and hit, unless
    // nothing the layout reads changed since the last time (see LayoutChanges): then the last
    // layout stands.
    void Rebuild(glm::vec2 screen);
    // Layouts done (not the ones skipped because nothing changed).
    uint64_t LayoutPasses() const { return _layoutPasses; }
    // When set, a layout that would be skipped is done anyway and compared with the kept one;
    // a difference (a layout input that went unnoticed) is reported here. The tests set it.
    static inline void (*OnStaleLayout)(const Canvas& canvas) = nullptr;
    // Draws what the last Rebuild recorded.
    void Draw(RenderDevice& device) const;
    // The topmost raycast target under a screen point (pixels, y up), or null.
    GameObject* Raycast(glm::vec2 screenPoint) const;

    // Screen points (pixels, y up) and this canvas's world space.
    glm::vec3 ScreenToWorld(glm::vec2 screenPoint) const;
    glm::vec2 WorldToScreen(const glm::vec3& world) const;
    // A screen point in an element's local space (x, y).
    glm::vec2 ScreenToLocal(const Transform& element, glm::vec2 screenPoint) const;

    // One recorded graphic.
    struct Item {
        Handle Target;          // the Graphic
        Graphic* Raw = nullptr; // valid while Target resolves
        glm::mat4 LocalToScreen{1.0f};
        float Alpha = 1.0f;
        int Clip = -1; // index into Clips, -1: none
        bool Draws = true;
        bool Raycast = true; // a raycast target under groups that block
    };
    const std::vector<Item>& Items() const { return _items; }
    // Clip rectangles of masks in screen points (y up), already intersected with outer masks.
    const std::vector<Rect>& Clips() const { return _clips; }

    // The canvas above `object`, if any (the nearest).
    static Canvas* Find(const GameObject& object);

private:
    // Where the root goes on a screen: everything the layout reads from outside the tree.
    struct Placement {
        glm::vec2 Screen{0.0f};
        glm::vec2 Size{0.0f};
        float Scale = 1.0f;
        float WorldPerUnit = 1.0f;
        glm::vec3 Center{0.0f};
        glm::mat4 ScreenFromWorld{1.0f};
        bool operator==(const Placement&) const = default;
    };
    Placement Place(glm::vec2 screen) const;
    void PlaceRoot(const Placement& placement);
    void Layout(const Placement& placement);
    void Collect(Transform& t, const glm::mat4& parentWorld, float alpha, bool blocks, bool interactable,
                 int clip);

    glm::vec2 _size{DESIGN_WIDTH, DESIGN_HEIGHT};
    float _scale = 1.0f;
    glm::mat4 _screenFromWorld{1.0f};
    std::vector<Item> _items;
    std::vector<Rect> _clips;
    // What the last layout saw.
    bool _laidOut = false;
    Placement _placed;
    uint64_t _generation = 0;
    uint64_t _layoutPasses = 0;
};

} // namespace engine

SKYVANE_ENUM_NAMES(engine::CanvasRenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera");
