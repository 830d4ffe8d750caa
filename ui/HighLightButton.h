#pragma once
// A button that calls for attention: every second or so its icon swells and bounces back while
// the button itself pulses twice.
#include "app/BaseController.h"
#include "engine/Routine.h"

namespace engine {
class Image;
}

class HighLightButton : public BaseController {
    SKYVANE_COMPONENT(HighLightButton)
public:
    engine::Ref<engine::Image> ImageIcon;
    void Visit(engine::FieldVisitor& v) override;
    void Start() override;

private:
    engine::Routine _Pulse();
};
