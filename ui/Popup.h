#pragma once
// Base of every modal window. Show brings the dialog to the front, fades its dim backdrop in
// and pops its panel from 70 % to full size; both run on unscaled time, so dialogs open while
// the game stands still at time scale 0. Hide deactivates it at once.
#include "app/BaseController.h"
#include "engine/Routine.h"

#include <glm/vec4.hpp>

namespace engine {
class Image;
class RectTransform;
} // namespace engine

class Popup : public BaseController {
    SKYVANE_COMPONENT(Popup)
public:
    static constexpr float START_SCALE = 0.7f;
    // Escape and a controller's back press a dialog's way out, its Cancel button. A template
    // that marks none (Button::Cancel) has its first button of these names marked, in this
    // order: the close button, the back button, the cancel button.
    static constexpr const char* WAY_OUT_BUTTONS[] = {"ButtonClose", "ButtonBack", "ButtonCancel"};

    // The dialog's panel: scaled (or slid) by the opening.
    engine::Ref<engine::RectTransform> Group;
    // The dim full-screen backdrop behind the panel.
    engine::Ref<engine::Image> BackgroundBlur;

    void Visit(engine::FieldVisitor& v) override;

    // Creation hook: captures the backdrop's authored colour. Overrides call it first.
    void Awake() override;
    virtual void Show();
    // The panel's pop-in, after `delayTime` s.
    virtual void TweenGroup(float delayTime);
    virtual void Hide();
    // One frame after Show, right after the opening started.
    virtual void OnLoadComplete() {}
    // When the backdrop has faded in.
    virtual void OnShowComplete() {}
    // Escape on this dialog, the topmost, when no Cancel button of it is in reach: true when the
    // dialog took it (closed itself). By default a dialog without a way out in reach stays.
    virtual bool Back() { return false; }

    // The backdrop's fade-in; calls OnShowComplete when it ends.
    void TweenBlurBkg();

    float TimeOpen() const { return _timeOpen; }
    glm::vec4 BlurColor() const { return _blurColor; }

protected:
    virtual void ShowEffect();
    void MarkWayOut();

    glm::vec4 _blurColor{0.0f, 0.0f, 0.0f, 0.7f};
    float _timeOpen = 0.2f;
    // Declared closing time; the closings use _timeOpen.
    float _timeClose = 0.2f;

private:
    engine::Routine _OnLoadComplete();
    engine::RoutineHandle _loadRoutine;
};
