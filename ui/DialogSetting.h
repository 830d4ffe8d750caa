#pragma once
// The settings: steering mode, sound, music and vibration. Each takes effect at once and is
// kept in the save document.
#include "ui/Popup.h"

namespace engine {
class Button;
class Image;
} // namespace engine
class MyToggle;

class DialogSetting : public Popup {
    SKYVANE_COMPONENT(DialogSetting)
public:
    static constexpr const char* MENU_MUSIC = "Audios/ss_menu";

    engine::Ref<engine::Button> ButtonClose, ButtonModeControl1, ButtonModeControl2;
    engine::Ref<engine::Image> ImageFocusControl1, ImageFocusControl2;
    engine::Ref<MyToggle> MyToggleSound, MyToggleMusic, MyToggleVibrate;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Show() override;
    void SetModeControl(int mode);

private:
    void Bind();
    bool _bound = false;
};
