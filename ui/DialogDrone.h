#pragma once
// The five drones with their look, name and skill. It only shows them: the drone that flies
// in a match is the rules service's choice.
#include "ui/Popup.h"

#include <vector>

namespace engine {
class Button;
class Image;
class SkeletonGraphic;
class Text;
} // namespace engine
class DroneInfo;

class DroneItem : public BaseController {
    SKYVANE_COMPONENT(DroneItem)
public:
    int DroneId = 0;
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::SkeletonGraphic> SkeletonGraphicIcon;
    engine::Ref<engine::GameObject> ImageFocus;
    bool IsUnlock = false;

    void Visit(engine::FieldVisitor& v) override;
    void SetFocus(bool focus);
};

class DroneDetail : public BaseController {
    SKYVANE_COMPONENT(DroneDetail)
public:
    engine::Ref<engine::SkeletonGraphic> SkeletonGraphicIcon;
    engine::Ref<engine::Text> TextDescription, TextName;

    void Visit(engine::FieldVisitor& v) override;
    void SetInfo(const DroneInfo& info);
};

class DialogDrone : public Popup {
    SKYVANE_COMPONENT(DialogDrone)
public:
    engine::Ref<engine::Button> ButtonClose;
    std::vector<engine::Ref<DroneItem>> DroneItems;
    engine::Ref<::DroneDetail> DroneDetail;
    int FocusId = 0;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Show() override;
    void SetFocus(int idDrone);

private:
    void Bind();
    bool _bound = false;
};
