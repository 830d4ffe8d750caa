#pragma once
// Base of everything the UI draws (images, texts, skeletons): a colour, whether the pointer
// can hit it, and how it draws itself into its rectangle.
#include "engine/Component.h"
#include "engine/LayoutChanges.h"
#include "engine/RenderDevice.h"
#include "engine/ui/RectTransform.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace engine {

class RenderDevice;
class Canvas;

// Everything a graphic needs to draw one frame.
struct UiDrawContext {
    RenderDevice* Device = nullptr;
    // The element's local space (canvas units, y up) to screen points (pixels, y up).
    glm::mat4 LocalToScreen{1.0f};
    // Alpha of the CanvasGroups above, multiplied.
    float Alpha = 1.0f;
    // Frame height, to turn screen points (y up) into frame pixels (y down).
    float FrameHeight = 0.0f;
    // The mask clip in frame pixels (already set on the device), or null.
    const RectF* Clip = nullptr;

    glm::vec2 ToPixel(glm::vec2 local) const {
        glm::vec4 s = LocalToScreen * glm::vec4(local.x, local.y, 0.0f, 1.0f);
        return {s.x, FrameHeight - s.y};
    }
    // Frame pixels per local unit, along x and y (canvas scale times the element's scale).
    glm::vec2 PixelScale() const;
    // True when the element is neither turned nor mirrored, so it maps to an upright rectangle.
    bool IsAxisAligned() const;
    // A local rectangle in frame pixels, edges on whole pixels (neighbouring pieces share edges).
    RectF PixelRect(const Rect& local) const;
    // Whether a pixel rectangle needs no clipping (no mask, or wholly inside it). Upright
    // blits are only used then: the software renderer mishandles some clipped scaled blits.
    bool Unclipped(const RectF& r) const;
};

class Graphic : public Component {
public:
    glm::vec4 Color{1.0f};
    // The pointer can hit it (an invisible blocker is a graphic with alpha 0). A layout input:
    // the layout records the raycast targets.
    LayoutInput<bool> RaycastTarget{true};
    // Multiplied into Color when drawn; a button's press look sets it, so the authored colour
    // and colour or fade tweens stay the graphic's own. Not authored.
    glm::vec4 Tint{1.0f};

    void Visit(FieldVisitor& v) override;

    virtual void Draw(const UiDrawContext& ctx) = 0;
    // `local` is inside the rectangle already; filled images and the like may refuse.
    virtual bool HitTest(glm::vec2 local) const {
        (void)local;
        return true;
    }

    // Colour as drawn, before the groups' alpha.
    glm::vec4 FinalColor() const { return Color * Tint; }
    float Alpha() const { return Color.a; }
    void SetAlpha(float a) { Color.a = a; }
    RectTransform* GetRectTransform() const;

protected:
    Graphic() { RectTransform::UiComponentsChanged(); }
    Graphic(const Graphic& other);
    ~Graphic() override { RectTransform::UiComponentsChanged(); }
};

} // namespace engine
