#pragma once
// The settings: steering mode, sound, music and vibration. Each takes effect at once and is
// kept in the save document. The gift-code piece (GiftCodeField) is made under GiftCodeSlot.
#include "ui/Popup.h"

namespace engine {
class Button;
class Image;
class RectTransform;
} // namespace engine
class MyToggle;

class DialogSetting : public Popup {
    SKYVANE_COMPONENT(DialogSetting)
public:
    static constexpr const char* MENU_MUSIC = "Audios/ss_menu";

    engine::Ref<engine::Button> ButtonClose, ButtonModeControl1, ButtonModeControl2;
    engine::Ref<engine::Image> ImageFocusControl1, ImageFocusControl2;
    engine::Ref<MyToggle> MyToggleSound, MyToggleMusic, MyToggleVibrate, MyToggleShake;
    // Where the gift-code entry goes (may be absent: no gift codes).
    engine::Ref<engine::RectTransform> GiftCodeSlot;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Show() override;
    void SetModeControl(int mode);

private:
    void Bind();
    bool _bound = false;
};
