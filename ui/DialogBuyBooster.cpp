/*
 * Presents a booster offer and runs the caller's action when OK is pressed. Show stores the action
 * along with the picture and text, Start wires the buttons, and OnOk runs the action before hiding
 * the dialog; Cancel hides it without running anything.
 */
#include "ui/DialogBuyBooster.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

SKYVANE_REGISTER_COMPONENT(DialogBuyBooster);

void DialogBuyBooster::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("Icon1", Icon1);
    v.Field("Icon2", Icon2);
    v.Field("Icon3", Icon3);
    v.Field("ButtonCancel", ButtonCancel);
    v.Field("ButtonOk", ButtonOk);
    v.Field("TextDes", TextDes);
}

void DialogBuyBooster::Start() {
    Popup::Start();
    engine::Ref<DialogBuyBooster> self(this);
    if (engine::Button* b = ButtonCancel.Get())
        b->OnClick.AddListener([self] {
            if (DialogBuyBooster* d = self.Get()) d->Hide();
        });
    if (engine::Button* b = ButtonOk.Get())
        b->OnClick.AddListener([self] {
            if (DialogBuyBooster* d = self.Get()) d->OnOk();
        });
}

void DialogBuyBooster::Show(engine::Sprite* sprite, const std::string& content,
                            ScreenManager::CallBack callBack) {
    Popup::Show();
    _callBack = std::move(callBack);
    // A null sprite leaves the pictures from the previous offer or the template in place.
    for (engine::Image* icon : {Icon1.Get(), Icon2.Get(), Icon3.Get()})
        if (icon && sprite) icon->SetSprite(sprite);
    if (engine::Text* t = TextDes.Get()) t->SetText(content);
}

void DialogBuyBooster::OnOk() {
    // The local copy keeps the running function alive even if it calls Show again and so replaces
    // _callBack.
    ScreenManager::CallBack callBack = _callBack;
    if (callBack) callBack();
    Hide();
}
