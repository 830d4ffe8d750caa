#pragma once
// Tweens of UI values, on top of the generic getter/setter tween (Tweens.h): fades of images,
// texts and groups, colours, fill amounts, sizes, anchored positions and scroll positions.
// Each is bound to the component it animates (it ends when that is destroyed, and
// Tweens::Kill(component) ends it) and returns the usual handle for eases, delays, loops and
// callbacks:
//
//     engine::UiTweens::Fade(*group, 1.0f, 0.3f).SetUnscaled();
//     engine::UiTweens::AnchorPosY(*logo, -122.0f, 0.5f).SetEase(engine::Ease::OutBack).SetDelay(0.2f);
#include "engine/Tween.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Graphic;
class Image;
class CanvasGroup;
class RectTransform;
class ScrollRect;

class UiTweens {
public:
    // Colour alpha of an image, text or skeleton graphic.
    static Tween Fade(Graphic& graphic, float alpha, float seconds);
    static Tween Fade(CanvasGroup& group, float alpha, float seconds);
    static Tween Color(Graphic& graphic, const glm::vec4& color, float seconds);
    static Tween FillAmount(Image& image, float amount, float seconds);
    // SizeDelta (the size itself for an element with both anchors at one point).
    static Tween Size(RectTransform& rect, glm::vec2 size, float seconds);
    static Tween AnchorPos(RectTransform& rect, glm::vec2 position, float seconds);
    static Tween AnchorPosX(RectTransform& rect, float x, float seconds);
    static Tween AnchorPosY(RectTransform& rect, float y, float seconds);
    static Tween HorizontalNormalizedPosition(ScrollRect& scroll, float value, float seconds);
    static Tween VerticalNormalizedPosition(ScrollRect& scroll, float value, float seconds);
};

} // namespace engine
