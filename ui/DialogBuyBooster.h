#pragma once
// Offers three of a booster: the booster's picture three times and its description; OK runs
// the caller's purchase, then closes; Cancel closes.
#include "app/ScreenManager.h"
#include "ui/Popup.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
} // namespace engine

class DialogBuyBooster : public Popup {
    SKYVANE_COMPONENT(DialogBuyBooster)
public:
    engine::Ref<engine::Image> Icon1, Icon2, Icon3;
    engine::Ref<engine::Button> ButtonCancel, ButtonOk;
    engine::Ref<engine::Text> TextDes;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    using Popup::Show;
    void Show(engine::Sprite* sprite, const std::string& content, ScreenManager::CallBack callBack);
    void OnOk();

private:
    ScreenManager::CallBack _callBack;
};
