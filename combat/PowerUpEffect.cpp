/*
 * Runs the alpha as one tween sequence, 0.1 s in, 0.3 s held and 0.1 s out, whose last step
 * destroys the object, beside a separate upward move of the same 0.5 s.
 */
#include "combat/PowerUpEffect.h"
#include "engine/ComponentRegistry.h"

#include "engine/GameObject.h"
#include "engine/Sequence.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

SKYVANE_REGISTER_COMPONENT(PowerUpEffect);

void PowerUpEffect::Awake() {
    if (!Image) Image = GetComponent<engine::Image>();
}

void PowerUpEffect::Show(glm::vec3 position) {
    transform().SetPosition(position + glm::vec3(0.0f, ABOVE, 0.0f));
    engine::GameObject* self = GetGameObject();
    if (engine::Image* image = Image.Get()) {
        image->SetAlpha(0.0f);
        engine::Tweens::NewSequence()
            .Append(engine::UiTweens::Fade(*image, 0.5f, 0.1f))
            .AppendInterval(0.3f)
            .Append(engine::UiTweens::Fade(*image, 0.0f, 0.1f))
            .AppendCallback([self] { engine::Destroy(self); })
            .SetTarget(*self);
    } else {
        // No image means no sequence to end the flash, so a timed destroy does it.
        engine::Destroy(self, 0.5f);
    }
    // Reads the local y after SetPosition, so the rise starts there.
    engine::Tweens::LocalMoveY(transform(), transform().LocalPosition().y + RISE, 0.5f);
}

void PowerUpEffect::Visit(engine::FieldVisitor& v) {
    v.Field("Image", Image);
}
