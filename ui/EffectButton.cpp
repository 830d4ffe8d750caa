/*
 * Plays one ripple and destroys its own game object at the end, so StartEff is good for one call
 * per instance.
 */
#include "ui/EffectButton.h"

#include "engine/ComponentRegistry.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

SKYVANE_REGISTER_COMPONENT(EffectButton);

void EffectButton::Visit(engine::FieldVisitor& v) {
    v.Field("Image", Image);
}

void EffectButton::Awake() {
    if (!Image) Image = gameObject().GetComponent<engine::Image>();
}

void EffectButton::StartEff(engine::RectTransform* parent) {
    engine::Image* image = Image.Get();
    if (!image) return;
    engine::RectTransform* rect = image->GetRectTransform();
    engine::RectTransform* base = parent ? parent : rect;
    image->Color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    // A 200 by 80 button gives a ring from 210 by 90 up to 280 by 160 in 0.5 s.
    const glm::vec2 size = base->GetRect().Size() + glm::vec2(10.0f);
    rect->SetSizeDelta(size);
    engine::Ref<engine::GameObject> self(&gameObject());
    engine::UiTweens::Size(*rect, size + glm::vec2(70.0f), 0.5f).OnComplete([self] {
        engine::Destroy(self.Get());
    });
    // The two fades take 0.1 + 0.4 s, so the ring reaches zero alpha just as the size tween ends
    // and destroys it.
    engine::Tweens::NewSequence()
        .Append(engine::UiTweens::Fade(*image, 1.0f, 0.1f))
        .Append(engine::UiTweens::Fade(*image, 0.0f, 0.4f))
        .SetTarget(*image);
}
