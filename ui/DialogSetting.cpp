/*
 * Ties the settings controls to the stored values in both directions. Bind connects the controls
 * once, and their callbacks write a change straight to its store; Show goes the other way and
 * loads the controls from those stores at each opening. There are three stores: the save document
 * for steering, sound, music and vibration, PlaySettings for shake, and SoundLevels for the two
 * volumes. No confirm step exists, so closing the dialog neither applies nor undoes anything.
 */
#include "ui/DialogSetting.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "app/SoundLevels.h"
#include "data/PlaySettings.h"
#include "data/Preference.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/GiftCodeField.h"
#include "ui/MyToggle.h"

#include <algorithm>
#include <cmath>
#include <string>

SKYVANE_REGISTER_COMPONENT(DialogSetting);

namespace {
DataGame& Game() {
    return Preference::Instance().DataGame;
}
} // namespace

void DialogSetting::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("ButtonClose", ButtonClose);
    v.Field("ButtonModeControl1", ButtonModeControl1);
    v.Field("ButtonModeControl2", ButtonModeControl2);
    v.Field("ImageFocusControl1", ImageFocusControl1);
    v.Field("ImageFocusControl2", ImageFocusControl2);
    v.Field("MyToggleSound", MyToggleSound);
    v.Field("MyToggleMusic", MyToggleMusic);
    v.Field("MyToggleVibrate", MyToggleVibrate);
    v.Field("MyToggleShake", MyToggleShake);
    v.Field("GiftCodeSlot", GiftCodeSlot);
    v.Field("ButtonSoundLess", ButtonSoundLess);
    v.Field("ButtonSoundMore", ButtonSoundMore);
    v.Field("ButtonMusicLess", ButtonMusicLess);
    v.Field("ButtonMusicMore", ButtonMusicMore);
    v.Field("TextSoundLevel", TextSoundLevel);
    v.Field("TextMusicLevel", TextMusicLevel);
}

void DialogSetting::Start() {
    Popup::Start();
    Bind();
}

// Called from both Start and Show, so the controls are connected whichever runs first. The flag
// keeps the second call from adding the listeners again, which would move a level two steps per
// tap, and from creating a second gift-code field.
void DialogSetting::Bind() {
    if (_bound) return;
    _bound = true;
    if (engine::RectTransform* slot = GiftCodeSlot.Get()) GiftCodeField::Create(&slot->transform());
    engine::Ref<DialogSetting> self(this);
    if (engine::Button* b = ButtonModeControl1.Get()) b->OnClick.AddListener([this] { SetModeControl(0); });
    if (engine::Button* b = ButtonModeControl2.Get()) b->OnClick.AddListener([this] { SetModeControl(1); });
    if (engine::Button* b = ButtonClose.Get()) b->OnClick.AddListener([this] { Hide(); });
    if (MyToggle* t = MyToggleSound.Get()) {
        engine::Ref<MyToggle> toggle(t);
        t->CallBack = [toggle] {
            if (MyToggle* x = toggle.Get()) Game().IsSound = x->Value;
        };
    }
    if (MyToggle* t = MyToggleMusic.Get()) {
        engine::Ref<MyToggle> toggle(t);
        t->CallBack = [toggle] {
            MyToggle* x = toggle.Get();
            if (!x) return;
            // Stored before the audio call, so code that reads IsMusic during that call sees the
            // new choice. Without an audio controller the choice is still kept.
            Game().IsMusic = x->Value;
            if (auto* audio = GameController::AudioController.Get()) {
                if (x->Value)
                    audio->PlayLoop(MENU_MUSIC);
                else
                    audio->StopBackgroundMusic(MENU_MUSIC);
            }
        };
    }
    if (engine::Button* b = ButtonSoundLess.Get()) b->OnClick.AddListener([this] { ChangeLevel(false, -1); });
    if (engine::Button* b = ButtonSoundMore.Get()) b->OnClick.AddListener([this] { ChangeLevel(false, 1); });
    if (engine::Button* b = ButtonMusicLess.Get()) b->OnClick.AddListener([this] { ChangeLevel(true, -1); });
    if (engine::Button* b = ButtonMusicMore.Get()) b->OnClick.AddListener([this] { ChangeLevel(true, 1); });
    if (MyToggle* t = MyToggleVibrate.Get()) {
        engine::Ref<MyToggle> toggle(t);
        t->CallBack = [toggle] {
            if (MyToggle* x = toggle.Get()) Game().IsVibrate = x->Value;
        };
    }
    if (MyToggle* t = MyToggleShake.Get()) {
        engine::Ref<MyToggle> toggle(t);
        t->CallBack = [toggle] {
            // Shake goes through PlaySettings, unlike the other three switches, which write to the
            // save document; Show reads it back from the same place.
            if (MyToggle* x = toggle.Get()) PlaySettings::SetShake(x->Value);
        };
    }
}

void DialogSetting::Show() {
    Popup::Show();
    Bind();
    DataGame& game = Game();
    // Passing the saved mode through the setter lights the right focus image and also writes a
    // stray value back as 0 or 1.
    SetModeControl(game.ModeControl);
    if (MyToggle* t = MyToggleSound.Get()) t->SetValue(game.IsSound);
    if (MyToggle* t = MyToggleMusic.Get()) t->SetValue(game.IsMusic);
    if (MyToggle* t = MyToggleVibrate.Get()) t->SetValue(game.IsVibrate);
    if (MyToggle* t = MyToggleShake.Get()) t->SetValue(PlaySettings::IsShake());
    ShowLevels();
}

void DialogSetting::ChangeLevel(bool music, int steps) {
    // A working copy: the reference below picks one field to change, and the other level is passed
    // on unchanged because both are stored together.
    SoundLevels levels = SoundLevels::Current();
    float& level = music ? levels.Music : levels.Sound;
    // The sum is done in whole tenths so that repeated taps do not pile up float error, and
    // rounding keeps a level stored slightly under its tenth from dropping a step. From 0.7, one
    // step up gives 7 + 1 = 8, so 0.8; from 1.0 it gives 11, clamped to 10, and the level stays
    // 1.0.
    const int tenths = std::clamp(static_cast<int>(std::lround(level * LEVEL_STEPS)) + steps, 0, LEVEL_STEPS);
    level = static_cast<float>(tenths) / LEVEL_STEPS;
    // With an audio controller the levels go through it; without one they are handed to
    // SoundLevels directly, so the buttons work in either case.
    if (auto* audio = GameController::AudioController.Get())
        audio->SetLevels(levels.Music, levels.Sound);
    else
        SoundLevels::Keep(levels);
    ShowLevels();
}

void DialogSetting::ShowLevels() {
    // Read afresh and not taken from ChangeLevel's copy, so the texts show what is stored. A level
    // of 0.8 appears as 8, and a missing text is skipped.
    const SoundLevels& levels = SoundLevels::Current();
    auto show = [](engine::Text* text, float level) {
        if (text) text->SetText(std::to_string(static_cast<int>(std::lround(level * LEVEL_STEPS))));
    };
    show(TextSoundLevel.Get(), levels.Sound);
    show(TextMusicLevel.Get(), levels.Music);
}

void DialogSetting::SetModeControl(int mode) {
    // Anything but 0 counts as the second mode, so 5 or -1 becomes 1. The value saved is therefore
    // 0 or 1, and one focus image is lit while the other is off.
    mode = mode == 0 ? 0 : 1;
    Game().ModeControl = mode;
    if (engine::Image* i = ImageFocusControl1.Get()) i->gameObject().SetActive(mode == 0);
    if (engine::Image* i = ImageFocusControl2.Get()) i->gameObject().SetActive(mode == 1);
}
