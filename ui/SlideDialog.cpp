/*
 * Slides a popup's panel between its resting position and a point one panel size beyond its edge.
 * Show records the resting position and places the panel off the edge, TweenGroup brings it back,
 * and Hide sends it out again and deactivates the object. Show has to come first, because the
 * other two work from the position it records.
 */
#include "ui/SlideDialog.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

SKYVANE_REGISTER_COMPONENT(SlideDialog);

namespace {
// Tells Hide which coordinate to move: y for TOP and BOT, x for LEFT and RIGHT.
bool Vertical(DIALOG_TYPE type) {
    return type == DIALOG_TYPE::TOP || type == DIALOG_TYPE::BOT;
}
} // namespace

void SlideDialog::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("ButtonBackground", ButtonBackground);
    v.Field("DialogType", DialogType);
}

void SlideDialog::Start() {
    Popup::Start();
    if (engine::Button* button = ButtonBackground.Get()) {
        engine::Ref<SlideDialog> self(this);
        button->OnClick.AddListener([self] {
            if (SlideDialog* dialog = self.Get()) dialog->Hide();
        });
    }
}

// Offsets the resting position by the panel's full size on one axis. A BOT panel 400 high that
// rests at y 50 starts from y -350; its x stays as it was.
glm::vec3 SlideDialog::OffEdgePosition() const {
    glm::vec3 p = _origilPosition;
    engine::RectTransform* group = Group.Get();
    if (!group) return p;
    glm::vec2 size = group->Size();
    switch (DialogType) {
    case DIALOG_TYPE::TOP:
        p.y += size.y;
        break;
    case DIALOG_TYPE::BOT:
        p.y -= size.y;
        break;
    case DIALOG_TYPE::LEFT:
        p.x -= size.x;
        break;
    case DIALOG_TYPE::RIGHT:
        p.x += size.x;
        break;
    }
    return p;
}

void SlideDialog::Show() {
    Popup::Show();
    engine::RectTransform* group = Group.Get();
    if (!group) return;
    group->transform().SetLocalScale(glm::vec3(1.0f));
    // The first show fixes the resting place (a panel resting at the origin records it each time).
    if (_origilPosition == glm::vec3(0.0f)) _origilPosition = group->AnchoredPosition3D();
    group->SetAnchoredPosition3D(OffEdgePosition());
}

void SlideDialog::TweenGroup(float) {
    engine::RectTransform* group = Group.Get();
    if (!group) return;
    // The earlier slide has to stop first, or two tweens would write the same position.
    engine::Tweens::Kill(group->gameObject());
    // No ease set: the tween facility's default.
    engine::Tweens::To(
        *group, [group] { return group->AnchoredPosition3D(); },
        [group](const glm::vec3& p) { group->SetAnchoredPosition3D(p); }, _origilPosition, _timeOpen)
        .SetUnscaled();
}

void SlideDialog::Hide() {
    engine::Image* blur = BackgroundBlur.Get();
    engine::RectTransform* group = Group.Get();
    if (blur) engine::Tweens::Kill(*blur);
    if (group) engine::Tweens::Kill(group->gameObject());
    if (blur)
        engine::Tweens::To(
            *blur, [blur] { return blur->Color.a; }, [blur](float a) { blur->Color.a = a; }, 0.0f, _timeOpen)
            .SetUnscaled();
    // The object may be destroyed before the slide ends, so the callback holds a Ref and checks
    // it.
    engine::Ref<engine::GameObject> self(GetGameObject());
    auto close = [self] {
        if (engine::GameObject* g = self.Get()) g->SetActive(false);
    };
    // With no panel to slide, nothing would call close later, so it runs now.
    if (!group) {
        close();
        return;
    }
    // The slide-out keeps the other coordinate and takes the opening time.
    const bool vertical = Vertical(DialogType);
    // Measured from the resting position, not the current one, so hiding halfway through the
    // opening still ends at the same point.
    const glm::vec3 off = OffEdgePosition();
    const float target = vertical ? off.y : off.x;
    engine::Tweens::To(
        *group,
        [group, vertical] {
            glm::vec2 p = group->AnchoredPosition();
            return vertical ? p.y : p.x;
        },
        [group, vertical](float v) {
            glm::vec2 p = group->AnchoredPosition();
            (vertical ? p.y : p.x) = v;
            group->SetAnchoredPosition(p);
        },
        target, _timeOpen)
        .SetUnscaled()
        .OnComplete(close);
}
