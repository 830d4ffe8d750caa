#pragma once
// The pause dialog of a match: level, mode and mission rewards, the steering mode, Resume
// (back in slow motion until the next touch) and Home (the match is abandoned, nothing paid).
#include "ui/Popup.h"

#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class DialogPause : public Popup {
    SKYVANE_COMPONENT(DialogPause)
public:
    engine::Ref<engine::Text> TextLevel, TextMode;
    engine::Ref<engine::Button> ButtonResume, ButtonHome;
    std::vector<engine::Ref<engine::Text>> TextGolds;
    engine::Ref<engine::Button> ButtonModeControl1, ButtonModeControl2;
    engine::Ref<engine::Image> ImageFocusControl1, ImageFocusControl2;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Show() override;
    void SetModeControl(int mode);
    void OnResume();
    void OnHome();
};
