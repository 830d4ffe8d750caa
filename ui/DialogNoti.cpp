/*
 * Fills in the notice, wires its two buttons and runs the stored callback on OK. Each Show
 * overload defined here clears or replaces the callback, so OK does not run one left from an
 * earlier notice. The close button only hides the dialog and leaves the callback unrun.
 */
#include "ui/DialogNoti.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

SKYVANE_REGISTER_COMPONENT(DialogNoti);

void DialogNoti::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("ButtonClose", ButtonClose);
    v.Field("TextTitle", TextTitle);
    v.Field("TextContent", TextContent);
    v.Field("ButtonOk", ButtonOk);
}

void DialogNoti::Start() {
    Popup::Start();
    // The listeners fetch the dialog through this Ref at each click and do nothing when it gives
    // null.
    engine::Ref<DialogNoti> self(this);
    if (engine::Button* close = ButtonClose.Get())
        close->OnClick.AddListener([self] {
            if (DialogNoti* dialog = self.Get()) dialog->Hide();
        });
    if (engine::Button* ok = ButtonOk.Get())
        ok->OnClick.AddListener([self] {
            if (DialogNoti* dialog = self.Get()) dialog->OnOk();
        });
}

void DialogNoti::OnOk() {
    // The callback may show this dialog again (with a new callback); run a copy.
    ScreenManager::CallBack callBack = _callBack;
    if (callBack) callBack();
    Hide();
}

void DialogNoti::Show(const std::string& content) {
    if (engine::Text* text = TextContent.Get()) text->SetText(content);
    _callBack = nullptr;
    Popup::Show();
}

void DialogNoti::Show(const std::string& content, const std::string& title) {
    Show(content, title, glm::vec4(1.0f));
}

void DialogNoti::Show(const std::string& content, const std::string& title, const glm::vec4&) {
    if (engine::Text* text = TextContent.Get()) text->SetText(content);
    if (engine::Text* text = TextTitle.Get()) text->SetText(title);
    _callBack = nullptr;
    Popup::Show();
}

void DialogNoti::Show(const std::string& content, const std::string& title,
                      ScreenManager::CallBack callBack) {
    // The inner Show clears _callBack, so the new callback must be stored after it; the other way
    // round it would be lost.
    Show(content, title, glm::vec4(1.0f));
    _callBack = std::move(callBack);
}
