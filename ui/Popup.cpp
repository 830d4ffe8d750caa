/*
 * Opens a modal window in two steps. Show puts the dialog in its start state and activates it; a
 * routine waits for the end of the frame, then starts the fade and the pop-in and calls
 * OnLoadComplete. OnShowComplete comes from the fade alone, so it says nothing about the panel's
 * tween. Awake must have run before Show clears the backdrop's alpha, because the fade ends at the
 * alpha it captured.
 */
#include "ui/Popup.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

SKYVANE_REGISTER_COMPONENT(Popup);

void Popup::Visit(engine::FieldVisitor& v) {
    v.Field("Group", Group);
    v.Field("BackgroundBlur", BackgroundBlur);
    v.Field("_timeOpen", _timeOpen);
    v.Field("_timeClose", _timeClose);
}

void Popup::Awake() {
    if (engine::Image* blur = BackgroundBlur.Get()) _blurColor = blur->Color;
    MarkWayOut();
}

void Popup::MarkWayOut() {
    std::vector<engine::Button*> buttons;
    gameObject().GetComponentsInChildren(buttons, true);
    for (engine::Button* b : buttons)
        if (b->Cancel) return;
    // Names form the outer loop so that their order decides: a ButtonClose wins over a ButtonBack
    // that comes earlier among the children.
    for (const char* name : WAY_OUT_BUTTONS)
        for (engine::Button* b : buttons)
            if (b->gameObject().Name == name) {
                b->Cancel = true;
                return;
            }
}

void Popup::Show() {
    transform().SetAsLastSibling();
    gameObject().SetActive(true);
    if (engine::Image* blur = BackgroundBlur.Get()) blur->Color = glm::vec4(glm::vec3(_blurColor), 0.0f);
    if (engine::RectTransform* group = Group.Get()) group->transform().SetLocalScale(glm::vec3(START_SCALE));
    // Showing again restarts the opening; the earlier one's pending step is dropped.
    StopCoroutine(_loadRoutine);
    _loadRoutine = StartCoroutine(_OnLoadComplete());
}

engine::Routine Popup::_OnLoadComplete() {
    co_await engine::EndOfFrame{};
    ShowEffect();
    OnLoadComplete();
}

void Popup::ShowEffect() {
    TweenBlurBkg();
    TweenGroup(0.0f);
}

void Popup::TweenBlurBkg() {
    engine::Image* blur = BackgroundBlur.Get();
    // With no backdrop there is no fade to wait for, so completion is reported at once, before
    // ShowEffect goes on to the panel.
    if (!blur) {
        OnShowComplete();
        return;
    }
    // A fade from an earlier Show may still be running and would write the same alpha.
    engine::Tweens::Kill(*blur);
    engine::Ref<Popup> self(this);
    engine::Tweens::To(
        *blur, [blur] { return blur->Color.a; }, [blur](float a) { blur->Color.a = a; }, _blurColor.a,
        _timeOpen)
        .SetUnscaled()
        .OnComplete([self] {
            if (Popup* popup = self.Get()) popup->OnShowComplete();
        });
}

void Popup::TweenGroup(float delayTime) {
    engine::RectTransform* group = Group.Get();
    if (!group) return;
    engine::Transform& panel = group->transform();
    engine::Tweens::Kill(panel.gameObject());
    panel.SetLocalScale(glm::vec3(START_SCALE));
    engine::Ref<engine::GameObject> panelObject(&panel.gameObject());
    engine::Tweens::Scale(panel, 1.0f, _timeOpen)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(delayTime)
        .SetUnscaled()
        .OnStart([panelObject] {
            if (engine::GameObject* g = panelObject.Get()) g->SetActive(true);
        });
}

void Popup::Hide() {
    gameObject().SetActive(false);
}
