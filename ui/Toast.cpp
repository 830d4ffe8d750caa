/*
 * Shows a message with two parallel tweens, a fade and a rise, which both wait HOLD_TIME; the end
 * of the fade hides the popup.
 */
#include "ui/Toast.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

SKYVANE_REGISTER_COMPONENT(Toast);

void Toast::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("CanvasGroup", CanvasGroup);
    v.Field("Text", Text);
}

void Toast::Show(const std::string& text) {
    if (engine::Text* label = Text.Get()) label->SetText(text);
    Popup::Show();
    engine::CanvasGroup* group = CanvasGroup.Get();
    if (!group) return;
    engine::Transform& t = group->transform();
    // A second toast restarts the whole sequence.
    engine::Tweens::Kill(*group);
    engine::Tweens::Kill(t);
    // An interrupted toast may be half faded and partly raised, so both values return to their
    // start before the new tweens are made.
    group->Alpha = 1.0f;
    t.SetLocalPosition(glm::vec3(0.0f));
    // The callback runs 2.5 s later, so it holds a Ref and checks that the toast still resolves.
    engine::Ref<Toast> self(this);
    // Game time, as the other transient messages.
    engine::Tweens::To(
        *group, [group] { return group->Alpha; }, [group](float a) { group->Alpha = a; }, 0.0f, FADE_TIME)
        .SetDelay(HOLD_TIME)
        .OnComplete([self] {
            if (Toast* toast = self.Get()) toast->Hide();
        });
    engine::Tweens::LocalMoveY(t, RISE, FADE_TIME).SetDelay(HOLD_TIME);
}
