#pragma once
// A reward cell: an icon and its amount, filled by the screen that lists rewards.
#include "app/BaseController.h"

namespace engine {
class Image;
class Text;
} // namespace engine

class RewardItem : public BaseController {
    SKYVANE_COMPONENT(RewardItem)
public:
    engine::Ref<engine::Image> ImageIcon;
    engine::Ref<engine::Text> Textvalue;
    void Visit(engine::FieldVisitor& v) override;
};
