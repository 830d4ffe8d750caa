#pragma once
// Base of everything drawn in the play field (sprites, lines, skeletons). The render system
// draws every enabled renderer of the live scenes, per camera, in sorting order:
//   sorting layer (SortingLayers order) -> SortingOrder -> farther first (larger distance
//   from the camera along its view) -> creation order.
// A SortingGroup on an object makes its children sort as one unit at the group's place.
//
// A new renderer derives from this, adds SKYVANE_COMPONENT, calls Renderer::Visit(v) from its
// own Visit, and implements Draw with the context's device and world-to-pixel mapping.
#include "engine/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Camera;
class RenderDevice;
struct RectF;

struct RenderContext {
    RenderDevice& Device;
    const Camera& View;
    glm::mat4 WorldToPixel; // world -> frame pixels (y down), z = distance from the camera
    float PixelsPerUnit;    // frame pixels per world unit
    glm::vec2 ToPixel(const glm::vec3& world) const {
        glm::vec4 p = WorldToPixel * glm::vec4(world, 1.0f);
        return {p.x, p.y};
    }
};

class Renderer : public Component {
public:
    ~Renderer() override;

    std::string SortingLayerName = "Default";
    int SortingOrder = 0;

    // Authored sorting fields: SortingLayerName, SortingOrder.
    void Visit(FieldVisitor& v) override;

    virtual void Draw(const RenderContext& context) = 0;
    // The frame pixels Draw would paint over completely (see RenderDevice::OpaqueArea); false
    // when not known, the default. What lies wholly under such areas is not drawn at all.
    virtual bool OpaqueArea(const RenderContext&, RectF&) const { return false; }
    // Where this renderer is for depth sorting (its transform's position by default).
    virtual glm::vec3 SortPosition() const;

    uint64_t CreationIndex() const { return _creation; }
    int SortingLayerValue() const { return SortingLayerValue(SortingLayerName); }

    // Named sorting layers, back to front. "Default" is always one of them; an unknown name
    // sorts as "Default".
    static void SetSortingLayers(const std::vector<std::string>& backToFront);
    static int SortingLayerValue(std::string_view name);

    // Every renderer that exists (live or not); the render system filters.
    static const std::vector<Renderer*>& All();

protected:
    Renderer();
    Renderer(const Renderer& other);

private:
    uint64_t _creation = 0;
    size_t _index = 0; // slot in All()
};

} // namespace engine
