/*
 * Runs an endless coroutine that parks a highlight just right of an area, waits, and tweens it
 * left at constant speed. Start launches it for the Flash reference; StartFlashEffect can launch
 * another for any image. Each round fetches both images again, so a resized area counts from the
 * next round.
 */
#include "combat/FlashEfffect.h"

#include "engine/ComponentRegistry.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>

SKYVANE_REGISTER_COMPONENT(FlashEfffect);

void FlashEfffect::Start() {
    StartFlashEffect(Flash.Get());
}

void FlashEfffect::StartFlashEffect(engine::Image* image) {
    if (!image) return;
    StartCoroutine(Sweep(image));
}

engine::Routine FlashEfffect::Sweep(engine::Ref<engine::Image> image) {
    for (;;) {
        engine::Image* flash = image.Get();
        engine::RectTransform* rect = flash ? flash->GetRectTransform() : nullptr;
        if (!rect) co_return;
        engine::Image* area = Image.Get();
        engine::RectTransform* areaRect = area ? area->GetRectTransform() : nullptr;
        const float width = areaRect ? areaRect->GetRect().Width : 0.0f;
        // An area 200 wide gives a run from x 220 to -200; without an area the width counts as 0.
        rect->SetAnchoredPosition({width + 20.0f, rect->AnchoredPosition().y});
        co_await engine::WaitForSeconds{timeDelay};
        // The image may have gone during the wait, and rect was fetched before it.
        if (!image) co_return;
        engine::UiTweens::AnchorPosX(*rect, -width, time).SetEase(engine::Ease::Linear);
        // Never a zero wait: a broken time would otherwise spin in one frame.
        co_await engine::WaitForSeconds{std::max(time, 0.02f)};
    }
}

void FlashEfffect::Visit(engine::FieldVisitor& v) {
    v.Field("Image", Image);
    v.Field("Flash", Flash);
    v.Field("time", time);
    v.Field("timeDelay", timeDelay);
}
