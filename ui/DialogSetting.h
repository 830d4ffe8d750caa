#pragma once
// The settings: steering mode, sound, music and vibration. Each takes effect at once and is
// kept in the save document. Beside the sound and music switches, their levels in tenths (- and
// +), kept with the audio controller's SoundLevels. The gift-code piece (GiftCodeField) is made
// under GiftCodeSlot.
#include "ui/Popup.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine
class MyToggle;

class DialogSetting : public Popup {
    SKYVANE_COMPONENT(DialogSetting)
public:
    static constexpr const char* MENU_MUSIC = "Audios/ss_menu";

    engine::Ref<engine::Button> ButtonClose, ButtonModeControl1, ButtonModeControl2;
    engine::Ref<engine::Image> ImageFocusControl1, ImageFocusControl2;
    engine::Ref<MyToggle> MyToggleSound, MyToggleMusic, MyToggleVibrate, MyToggleShake;
    // The levels beside the switches (may be absent).
    engine::Ref<engine::Button> ButtonSoundLess, ButtonSoundMore, ButtonMusicLess, ButtonMusicMore;
    engine::Ref<engine::Text> TextSoundLevel, TextMusicLevel;
    static constexpr int LEVEL_STEPS = 10;
    // Where the gift-code entry goes (may be absent: no gift codes).
    engine::Ref<engine::RectTransform> GiftCodeSlot;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Show() override;
    void SetModeControl(int mode);
    // Moves the music or the sound level by `steps` tenths (kept within 0..1) and shows it.
    void ChangeLevel(bool music, int steps);

private:
    void Bind();
    void ShowLevels();
    bool _bound = false;
};
