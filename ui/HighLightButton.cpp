/*
 * Runs one endless routine that draws the eye to a button, with the icon and the button scaled by
 * separate tweens.
 */
#include "ui/HighLightButton.h"

#include "engine/ComponentRegistry.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"

#include <memory>

SKYVANE_REGISTER_COMPONENT(HighLightButton);

void HighLightButton::Visit(engine::FieldVisitor& v) {
    v.Field("ImageIcon", ImageIcon);
}

void HighLightButton::Start() {
    BaseController::Start();
    StartCoroutine(_Pulse());
}

engine::Routine HighLightButton::_Pulse() {
    while (true) {
        co_await engine::WaitForSeconds{1.0f};
        if (engine::Image* icon = ImageIcon.Get()) {
            engine::Transform& t = icon->transform();
            engine::Tweens::Scale(t, 1.15f, 0.35f).OnComplete([&t] {
                engine::Tweens::Scale(t, 1.0f, 0.35f).SetEase(engine::Ease::OutBounce);
            });
        }
        // Shared by the routine and the tween's callback, so the flag outlives whichever ends
        // first.
        auto done = std::make_shared<bool>(false);
        // Two yoyo loops are one swell and one return, 0.5 seconds in all; the icon's 0.7 seconds
        // end during the next one-second wait.
        engine::Tweens::Scale(transform(), 1.1f, 0.25f)
            .SetLoops(2, engine::LoopType::Yoyo)
            .OnComplete([done] { *done = true; });
        co_await engine::WaitUntil{[done] { return *done; }};
    }
}
