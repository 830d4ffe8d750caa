#pragma once
// Clips everything below it to its own rectangle (upright, on screen), for scroll views and
// pagers. Masks nest: a child mask clips to the overlap. The pointer cannot hit what is
// clipped away. ShowMaskGraphic false hides the mask's own image (it only defines the area).
#include "engine/Component.h"
#include "engine/LayoutChanges.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Mask : public Component {
    SKYVANE_COMPONENT(Mask)
public:
    LayoutInput<bool> ShowMaskGraphic{true}; // a layout input
    Mask() { RectTransform::UiComponentsChanged(); }
    Mask(const Mask& o) : Component(o), ShowMaskGraphic(o.ShowMaskGraphic) {
        RectTransform::UiComponentsChanged();
    }
    ~Mask() override { RectTransform::UiComponentsChanged(); }
    void Visit(FieldVisitor& v) override { v.Field("ShowMaskGraphic", ShowMaskGraphic); }
};

} // namespace engine
