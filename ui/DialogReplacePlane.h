#pragma once
// Asks before a part becomes the default: shows the part and the gem price (free for premium).
#include "app/ScreenManager.h"
#include "ui/Popup.h"

namespace engine {
class Button;
class Image;
class SkeletonGraphic;
class Text;
} // namespace engine
class Part;

class DialogReplacePlane : public Popup {
    SKYVANE_COMPONENT(DialogReplacePlane)
public:
    engine::Ref<engine::Image> ImageIcon;
    engine::Ref<engine::Button> ButtonCancel, ButtonOk, ButtonFree;
    engine::Ref<engine::SkeletonGraphic> SkeletonGraphicShip, SkeletonGraphicTiny;
    engine::Ref<engine::Text> TextPrice;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    using Popup::Show;
    void Show(const Part* part, ScreenManager::CallBack callBack, int price);

private:
    void Confirm();
    ScreenManager::CallBack _callBack;
    bool _bound = false;
};
