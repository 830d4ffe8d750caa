#pragma once
// The orthographic play-field camera. It looks along +z from its position (z rotation
// allowed); OrthographicSize is half the visible height in world units. Rect is the
// viewport rectangle in normalised screen units (x, y from the bottom-left, w, h); outside
// it the screen stays black. With the defaults on a 720 x 1280 screen: 100 pixels per unit
// and a visible field of 7.2 x 12.8 units.
//
// Coordinate spaces (as the game's code uses them):
//   world     - units of the play field
//   viewport  - 0..1 across the camera's rectangle, (0, 0) its bottom-left; z = distance
//               in front of the camera
//   screen    - pixels of the whole screen, (0, 0) its bottom-left, y up; z as viewport
#include "engine/Component.h"
#include "engine/RenderDevice.h"

#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

enum class CameraClear {
    SolidColor, // fill the viewport with BackgroundColor first
    Nothing,    // draw over what earlier cameras left
};

class Camera : public Component {
    SKYVANE_COMPONENT(Camera)
public:
    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    float OrthographicSize = 6.4f;
    glm::vec4 Rect{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec4 BackgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    CameraClear ClearFlags = CameraClear::SolidColor;
    // Above 0: the picture keeps this width / height inside Rect, centred, with black bars
    // where the screen is wider or taller (0.5625 is 9:16). The game's camera fit sets Rect
    // itself; galleries and test scenes use this.
    float FitAspect = 0.0f;
    float Depth = 0.0f;   // cameras draw in increasing depth
    int CullingMask = -1; // layer bits drawn (Layers.h); -1: all
    void Visit(FieldVisitor& v) override;

    // The camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* Main();
    // Every camera of the live scenes that is enabled and active, in drawing order.
    static void ActiveCameras(std::vector<Camera*>& out);

    // The viewport rectangle in screen pixels (x, y from the bottom-left, w, h), after FitAspect.
    glm::vec4 PixelRect() const { return PixelRect(ScreenSize()); }
    glm::vec4 PixelRect(glm::vec2 screen) const;
    // Width / height of the viewport in pixels.
    float Aspect() const { return Aspect(ScreenSize()); }
    float Aspect(glm::vec2 screen) const;
    float PixelsPerUnit() const { return PixelsPerUnit(ScreenSize()); }
    float PixelsPerUnit(glm::vec2 screen) const;
    // The visible field in world units (width, height).
    glm::vec2 VisibleSize() const { return {2.0f * OrthographicSize * Aspect(), 2.0f * OrthographicSize}; }

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const {
        return WorldToViewportPoint(world, ScreenSize());
    }
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const {
        return ViewportToWorldPoint(viewport, ScreenSize());
    }
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const {
        return WorldToScreenPoint(world, ScreenSize());
    }
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const {
        return ScreenToWorldPoint(screen, ScreenSize());
    }
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const {
        return ScreenToViewportPoint(screen, ScreenSize());
    }
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const {
        return ViewportToScreenPoint(viewport, ScreenSize());
    }
    // The same for a screen of another size (drawing into a target that is not the screen).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world, glm::vec2 screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport, glm::vec2 screen) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screen) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, glm::vec2 screenSize) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen, glm::vec2 screenSize) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport, glm::vec2 screenSize) const;

    // World -> frame pixels (x right, y down, z = distance) of a frame of `screen` pixels.
    glm::mat4 WorldToPixelMatrix(glm::vec2 screen) const;

    // Pre-render hooks: called every frame just before this camera draws (they may change
    // the camera, e.g. its Rect). Ids stay valid until removed; copies of a camera start
    // without hooks, as the callbacks belong to whoever added them.
    using HookId = uint32_t;
    HookId AddPreRender(std::function<void(Camera&)> hook);
    void RemovePreRender(HookId id);
    void RunPreRender();

    static glm::vec2 ScreenSize();

private:
    glm::mat4 CameraToWorld() const;
    struct Hook {
        HookId Id;
        std::function<void(Camera&)> Fn;
    };
    std::vector<Hook> _preRender;
    HookId _nextHook = 1;
    uint64_t _creation = 0;
};

} // namespace engine

SKYVANE_ENUM_NAMES(engine::CameraClear, "SolidColor", "Nothing");
