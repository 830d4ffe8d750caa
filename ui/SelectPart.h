#pragma once
// The row of part icons of one kind (PartItem), on the upgrade page and in the part chooser.
// Pressing an icon focuses it; the upgrade page's card of that kind then shows its record.
#include "app/BaseController.h"

#include <vector>

namespace engine {
class Image;
class SkeletonGraphic;
} // namespace engine

class PartItem : public BaseController {
    SKYVANE_COMPONENT(PartItem)
public:
    int PartId = 0;
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Image> ImageIcon; // may be absent
    engine::Ref<engine::GameObject> ImageFocus, ImageCurrent;
    int PartType = 0;
    engine::Ref<engine::SkeletonGraphic> SkeletonGraphicIcon; // may be absent
    bool IsUnlock = false;

    void Visit(engine::FieldVisitor& v) override;
    void SetInfo(bool isUnlock, int idCurrent, int idDefault, bool setfocus);
    void SetFocus(bool focus);
};

class SelectPart : public BaseController {
    SKYVANE_COMPONENT(SelectPart)
public:
    std::vector<engine::Ref<PartItem>> PartItems; // collected from the children when empty
    int FocusId = 0;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void SetFocus(int id);
    // Part chooser rows focus without moving the upgrade page's card.
    bool DrivesCard = true;
    // Binds the icons' buttons (collecting the icons first when none are listed); runs once.
    void Bind();

private:
    bool _bound = false;
};
