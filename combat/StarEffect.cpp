/*
 * Flies one reward star into its slot as a single tween sequence. Fly makes the copy and hands it
 * to Show, which hides the slot, resets the star, queues the whole flight and returns at once. The
 * sequence's last callback gives the slot back its earlier state and destroys the star, so a
 * caller has nothing to clean up.
 */
#include "combat/StarEffect.h"
#include "engine/ComponentRegistry.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Sequence.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "ui/DialogManager.h"

#include <string>

SKYVANE_REGISTER_COMPONENT(StarEffect);

void StarEffect::Awake() {
    if (!ImageStar) ImageStar = GetComponent<engine::Image>();
}

void StarEffect::Show(engine::RectTransform* target, float delay) {
    engine::GameObject* self = GetGameObject();
    auto* rect = GetComponent<engine::RectTransform>();
    engine::Image* image = ImageStar.Get();
    // Without a slot or a rect there is nothing to animate, so the star goes at once and the slot
    // is left untouched.
    if (!target || !rect) {
        engine::Destroy(self);
        return;
    }
    engine::GameObject* slot = target->GetGameObject();
    // Remembered so that a slot that was already hidden stays hidden after the landing.
    const bool wasShown = slot->ActiveSelf();
    slot->SetActive(false);
    // The callback runs over a second later, when the slot may be gone; the handle then gives
    // null.
    engine::Ref<engine::GameObject> slotRef(slot);

    rect->SetAnchoredPosition({0.0f, 0.0f});
    transform().SetLocalScale(glm::vec3(1.0f));
    if (image) image->SetAlpha(0.0f);

    glm::vec2 aside(static_cast<float>(engine::Random::Range(-150, 150)),
                    static_cast<float>(engine::Random::Range(-100, 100)));
    glm::vec3 slotWorld = target->transform().Position();
    glm::vec2 slotSize = target->Size();

    // With delay 0.5 the star moves aside until 0.7, lands with its sound at 1.4, and stops
    // growing and spinning at 1.7, when the callback runs.
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.AppendInterval(delay);
    seq.Append(engine::UiTweens::AnchorPos(*rect, aside, 0.2f));
    if (image) seq.Join(engine::UiTweens::Fade(*image, 1.0f, 0.2f));
    seq.Append(engine::UiTweens::Size(*rect, slotSize, 1.0f));
    seq.Join(engine::Tweens::Move(transform(), slotWorld, 0.7f).SetEase(engine::Ease::InQuad).OnComplete([] {
        static const std::string sound = SOUND;
        if (AudioController* audio = GameController::AudioController.Get()) audio->PlayOneShot(sound);
    }));
    // Inserted at an absolute time, so the spin spans both the jump and the flight: 0.2 + 1.0 =
    // 1.2 seconds.
    seq.Insert(delay, engine::Tweens::LocalRotate(transform(), -360.0f, 1.2f, engine::RotateMode::FullTurn));
    seq.AppendCallback([self, slotRef, wasShown] {
        if (engine::GameObject* s = slotRef.Get()) s->SetActive(wasShown);
        engine::Destroy(self);
    });
    seq.SetTarget(*self);
}

void StarEffect::Fly(const engine::GameObject* prefab, engine::RectTransform* target, float delay) {
    if (!prefab || !target) return;
    DialogManager* dialogs = GameController::DialogManager.Get();
    engine::RectTransform* layer = dialogs ? dialogs->ParentDialog.Get() : nullptr;
    engine::GameObject* obj =
        engine::Instantiate(prefab, layer ? layer->GetGameObject()->GetTransform() : nullptr);
    if (!obj) return;
    if (auto* star = obj->GetComponent<StarEffect>()) star->Show(target, delay);
}

void StarEffect::Visit(engine::FieldVisitor& v) {
    v.Field("ImageStar", ImageStar);
}
