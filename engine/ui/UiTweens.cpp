/*
 * Builds tweens for UI components by giving the generic tween a getter, a setter, an end value and
 * a duration. The component goes in as the first argument, which binds the tween to it; the
 * lambdas hold it by reference and rely on that binding to not outlive it. Values go through the
 * component's own setters where the code here uses them, and straight into the public field
 * otherwise.
 */
#include "engine/ui/UiTweens.h"

#include "engine/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace engine {

Tween UiTweens::Fade(Graphic& g, float alpha, float seconds) {
    return Tweens::To(
        g, [&g] { return g.Color.a; }, [&g](float a) { g.Color.a = a; }, alpha, seconds);
}

Tween UiTweens::Fade(CanvasGroup& group, float alpha, float seconds) {
    return Tweens::To(
        group, [&group] { return group.Alpha; }, [&group](float a) { group.Alpha = a; }, alpha, seconds);
}

// Animates all four channels, alpha included, so it competes with a Fade running on the same
// graphic.
Tween UiTweens::Color(Graphic& g, const glm::vec4& color, float seconds) {
    return Tweens::Color(
        g, [&g] { return g.Color; }, [&g](const glm::vec4& c) { g.Color = c; }, color, seconds);
}

// The setter clamps because an ease such as OutBack overshoots its end: a step to 1.1 is stored as
// 1.
Tween UiTweens::FillAmount(Image& image, float amount, float seconds) {
    return Tweens::To(
        image, [&image] { return image.FillAmount; },
        [&image](float v) { image.FillAmount = std::clamp(v, 0.0f, 1.0f); }, amount, seconds);
}

Tween UiTweens::Size(RectTransform& rect, glm::vec2 size, float seconds) {
    return Tweens::To(
        rect, [&rect] { return rect.SizeDelta(); }, [&rect](glm::vec2 v) { rect.SetSizeDelta(v); }, size,
        seconds);
}

Tween UiTweens::AnchorPos(RectTransform& rect, glm::vec2 position, float seconds) {
    return Tweens::To(
        rect, [&rect] { return rect.AnchoredPosition(); },
        [&rect](glm::vec2 v) { rect.SetAnchoredPosition(v); }, position, seconds);
}

Tween UiTweens::AnchorPosX(RectTransform& rect, float x, float seconds) {
    return Tweens::To(
        rect, [&rect] { return rect.AnchoredPosition().x; },
        [&rect](float v) {
            // Reads y afresh at each step instead of keeping the starting one, so an AnchorPosY
            // tween can run on the same rect without being undone.
            rect.SetAnchoredPosition({v, rect.AnchoredPosition().y});
        },
        x, seconds);
}

Tween UiTweens::AnchorPosY(RectTransform& rect, float y, float seconds) {
    return Tweens::To(
        rect, [&rect] { return rect.AnchoredPosition().y; },
        [&rect](float v) {
            // The mirror case: x is taken as it stands now, and only y is driven.
            rect.SetAnchoredPosition({rect.AnchoredPosition().x, v});
        },
        y, seconds);
}

Tween UiTweens::HorizontalNormalizedPosition(ScrollRect& scroll, float value, float seconds) {
    return Tweens::To(
        scroll, [&scroll] { return scroll.HorizontalNormalizedPosition(); },
        [&scroll](float v) { scroll.SetHorizontalNormalizedPosition(v); }, value, seconds);
}

Tween UiTweens::VerticalNormalizedPosition(ScrollRect& scroll, float value, float seconds) {
    return Tweens::To(
        scroll, [&scroll] { return scroll.VerticalNormalizedPosition(); },
        [&scroll](float v) { scroll.SetVerticalNormalizedPosition(v); }, value, seconds);
}

} // namespace engine
