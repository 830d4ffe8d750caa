/*
 * Flips a stored on/off value on a click and mirrors it in the sprite and the two labels, telling
 * the owner only about presses.
 */
#include "ui/MyToggle.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

SKYVANE_REGISTER_COMPONENT(MyToggle);

void MyToggle::Visit(engine::FieldVisitor& v) {
    v.Field("Image", Image);
    v.Field("Button", Button);
    v.Field("SpriteOn", SpriteOn);
    v.Field("SpriteOff", SpriteOff);
    v.Field("Value", Value);
    v.Field("TextOn", TextOn);
    v.Field("TextOff", TextOff);
}

void MyToggle::Start() {
    BaseController::Start();
    // The listener keeps a checked reference rather than this, so a click after the toggle is gone
    // does nothing.
    engine::Ref<MyToggle> self(this);
    if (engine::Button* b = Button.Get())
        b->OnClick.AddListener([self] {
            if (MyToggle* t = self.Get()) t->Press();
        });
}

void MyToggle::Press() {
    SetValue(!Value);
    // Runs last so that the callback already reads the new Value; it may be unset.
    if (CallBack) CallBack();
}

void MyToggle::SetValue(bool value) {
    Value = value;
    if (engine::Image* image = Image.Get()) image->SetSprite(value ? SpriteOn.Get() : SpriteOff.Get());
    if (engine::GameObject* on = TextOn.Get()) on->SetActive(value);
    if (engine::GameObject* off = TextOff.Get()) off->SetActive(!value);
}
