#pragma once
// Flapping wings on a badge: the inner wings swing 5 degrees, the outer ones 15, out and back
// over 1 s each way, for ever.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}

class WingEffect : public engine::Component {
    SKYVANE_COMPONENT(WingEffect)
public:
    engine::Ref<engine::Image> WingL1, WingL2, WingR1, WingR2;

    void Start() override;
    void Visit(engine::FieldVisitor& v) override;
};
