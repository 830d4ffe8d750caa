#pragma once
// The standard notice: a title, a message, a close button and an OK button that may run a callback.
#include "app/ScreenManager.h"
#include "ui/Popup.h"

#include <glm/vec4.hpp>
#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

class DialogNoti : public Popup {
    SKYVANE_COMPONENT(DialogNoti)
public:
    engine::Ref<engine::Button> ButtonClose;
    engine::Ref<engine::Text> TextTitle;
    engine::Ref<engine::Text> TextContent;
    engine::Ref<engine::Button> ButtonOk;

    void Visit(engine::FieldVisitor& v) override;
    // Buttons are wired when the dialog first becomes active.
    void Start() override;

    using Popup::Show;
    // The title keeps its previous text.
    void Show(const std::string& content);
    void Show(const std::string& content, const std::string& title);
    // The title keeps its authored colour: the colour is accepted and not applied.
    void Show(const std::string& content, const std::string& title, const glm::vec4& titleColor);
    // OK runs `callBack`, then closes.
    void Show(const std::string& content, const std::string& title, ScreenManager::CallBack callBack);

    bool HasCallBack() const { return static_cast<bool>(_callBack); }

private:
    void OnOk();

    ScreenManager::CallBack _callBack;
};
