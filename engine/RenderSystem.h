#pragma once
// Draws the frame: every active camera in depth order (pre-render hooks, its viewport
// cleared, the renderers it sees in sorting order, clipped to its viewport; black outside),
// then the overlays (the UI) over everything, then shows it. The platform adds one with a
// window or off-screen device; tests add one themselves:
//
//   auto* rs = world.AddSystem(std::make_unique<engine::RenderSystem>(
//       engine::RenderDevice::CreateOffscreen(720, 1280)));
//   world.Step(1.0f / 60);
//   uint32_t rgba = rs->Device()->ReadPixel(360, 640);
//
// Overlays draw in increasing order, after the world, with no clip set:
//
//   auto id = rs->AddOverlay([](engine::RenderDevice& d) { ... }, /*order*/ 0);
//   rs->RemoveOverlay(id);
#include "engine/Ref.h"
#include "engine/RenderDevice.h"
#include "engine/System.h"

#include <cstdint>
#include <functional>
#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Renderer;
class SortingGroup;
struct RenderContext;

class RenderSystem : public System {
public:
    explicit RenderSystem(std::unique_ptr<RenderDevice> device = nullptr);
    ~RenderSystem() override;

    RenderDevice* Device() const { return _device.get(); }
    // Replaces the device (null: draw nothing). The old one is freed with its textures.
    void SetDevice(std::unique_ptr<RenderDevice> device);

    // Keeps Screen's size in step with the device.
    void BeginFrame(World& world) override;
    void Render(World& world) override;

    // Draws the world as it stands into `device` (a screenshot of a window draws off-screen).
    void DrawFrame(World& world, RenderDevice& device);

    using OverlayId = uint32_t;
    OverlayId AddOverlay(std::function<void(RenderDevice&)> draw, int order = 0);
    void RemoveOverlay(OverlayId id);

    // Off: frames are not drawn (headless runs nobody looks at); pre-render hooks still run,
    // so the game behaves the same either way.
    bool DrawEnabled = true;
    // Time::frameCount() of the last frame drawn into Device() by Render; -1 before any.
    int64_t DrawnFrame() const { return _drawnFrame; }

    // Renderers drawn in the last frame, in drawing order (tests).
    const std::vector<Renderer*>& LastDrawn() const { return _lastDrawn; }

    struct SortItem; // engine plumbing of the sort

private:
    void DrawCamera(Camera& camera, RenderDevice& device);
    // Clears the frame before the first camera draws, unless that camera paints every pixel.
    void StartFrame(RenderDevice& device, bool paintedOver);
    // The first of the sorted renderers not wholly hidden under opaque ones that cover `area`
    // together; SIZE_MAX when they do not cover it.
    size_t FirstSeen(const RenderContext& ctx, const RectF& area);
    void CollectSorted(Camera& camera, const glm::mat4& worldToPixel, std::vector<Renderer*>& out);

    std::unique_ptr<RenderDevice> _device;
    struct Overlay {
        OverlayId Id;
        int Order;
        std::function<void(RenderDevice&)> Draw;
    };
    std::vector<Overlay> _overlays;
    OverlayId _nextOverlay = 1;
    int64_t _drawnFrame = -1;
    std::vector<Camera*> _cameras;
    std::vector<Ref<Camera>> _cameraRefs; // hooks may remove cameras while they draw
    std::vector<Renderer*> _sorted;
    std::vector<Renderer*> _lastDrawn;
    std::vector<SortItem> _items;
    std::vector<RectF> _cover;
    bool _frameStarted = false;
};

} // namespace engine
