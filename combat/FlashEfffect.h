#pragma once
// A highlight sweeping across a button or panel: the Flash image starts just right of the area,
// waits timeDelay, slides linearly to the far left over `time` seconds, and starts again.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Image;
}

class FlashEfffect : public engine::Component {
    SKYVANE_COMPONENT(FlashEfffect)
public:
    engine::Ref<engine::Image> Image; // the area
    engine::Ref<engine::Image> Flash; // the moving highlight
    float time = 1.5f;
    float timeDelay = 1.5f;

    // Sweeps `image` across the area, for ever.
    void StartFlashEffect(engine::Image* image);

    void Start() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    engine::Routine Sweep(engine::Ref<engine::Image> image);
};
