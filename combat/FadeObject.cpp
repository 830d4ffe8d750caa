/*
 * Starts an endless back-and-forth alpha tween on the object's sprite, or on its image when it has
 * no sprite; with neither it does nothing.
 */
#include "combat/FadeObject.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

SKYVANE_REGISTER_COMPONENT(FadeObject);

void FadeObject::Start() {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
        // The swing starts from the current alpha: 1 with FadeTo 0.2 moves between those two.
        engine::Tweens::To(
            *sprite, [sprite] { return sprite->Color.a; }, [sprite](float a) { sprite->Color.a = a; }, FadeTo,
            Speed)
            .SetLoops(-1, engine::LoopType::Yoyo);
    } else if (auto* image = GetComponent<engine::Image>()) {
        engine::UiTweens::Fade(*image, FadeTo, Speed).SetLoops(-1, engine::LoopType::Yoyo);
    }
}
