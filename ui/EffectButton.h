#pragma once
// A one-shot ripple around a button: a white ring that grows 70 units past the button while it
// flashes in and fades, then removes itself.
#include "app/BaseController.h"

namespace engine {
class Image;
class RectTransform;
} // namespace engine

class EffectButton : public BaseController {
    SKYVANE_COMPONENT(EffectButton)
public:
    engine::Ref<engine::Image> Image;
    void Visit(engine::FieldVisitor& v) override;
    void Awake() override;
    // `parent` null: the image's own rectangle stands in for the button.
    void StartEff(engine::RectTransform* parent);
};
