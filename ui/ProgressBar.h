#pragma once
// A bar that fills to value / maxValue (never past full) over 0.3 s and reads "value/max".
#include "app/BaseController.h"

namespace engine {
class Image;
class Text;
} // namespace engine

class ProgressBar : public BaseController {
    SKYVANE_COMPONENT(ProgressBar)
public:
    static constexpr float FILL_TIME = 0.3f;
    engine::Ref<engine::Image> Progress, ProgressBkg;
    engine::Ref<engine::Text> TextProgress;

    void Visit(engine::FieldVisitor& v) override;
    void SetProgress(int value, int maxValue);
};
