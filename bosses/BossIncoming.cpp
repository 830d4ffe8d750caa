/*
 * Show and Hide fade the canvas group and switch the object on and off around the fade, while
 * Start sets the text pulsing in an endless loop.
 */
#include "bosses/BossIncoming.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

SKYVANE_REGISTER_COMPONENT(BossIncoming);

void BossIncoming::Visit(engine::FieldVisitor& v) {
    v.Field("TextIncoming", TextIncoming);
    v.Field("CanvasGroup", CanvasGroup);
    v.Field("ColorTextIncoming", ColorTextIncoming);
}

void BossIncoming::Start() {
    // The pulse never ends by itself, so a second one must not be added on top.
    if (_pulsing) return;
    _pulsing = true;
    if (engine::Text* text = TextIncoming.Get())
        engine::UiTweens::Color(*text, ColorTextIncoming, PULSE_TIME).SetLoops(-1, engine::LoopType::Yoyo);
}

void BossIncoming::Show() {
    gameObject().SetActive(true);
    engine::CanvasGroup* group = CanvasGroup.Get();
    if (!group) return;
    // A fade still running from Hide would pull Alpha the other way.
    engine::Tweens::Kill(*group);
    group->Alpha = 0.0f;
    engine::UiTweens::Fade(*group, 1.0f, FADE_TIME);
}

void BossIncoming::Hide() {
    engine::CanvasGroup* group = CanvasGroup.Get();
    if (!group) {
        // With no group there is nothing to fade, so the banner goes at once.
        gameObject().SetActive(false);
        return;
    }
    engine::Tweens::Kill(*group);
    engine::Ref<BossIncoming> self(this);
    engine::UiTweens::Fade(*group, 0.0f, FADE_TIME).OnComplete([self] {
        if (BossIncoming* b = self.Get()) b->gameObject().SetActive(false);
    });
}
