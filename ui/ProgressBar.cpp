/*
 * Sizes one image against another to show a fraction, and writes the raw numbers beside it.
 */
#include "ui/ProgressBar.h"

#include "engine/ComponentRegistry.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <fmt/format.h>

SKYVANE_REGISTER_COMPONENT(ProgressBar);

void ProgressBar::Visit(engine::FieldVisitor& v) {
    v.Field("Progress", Progress);
    v.Field("ProgressBkg", ProgressBkg);
    v.Field("TextProgress", TextProgress);
}

void ProgressBar::SetProgress(int value, int maxValue) {
    engine::Image* bar = Progress.Get();
    engine::Image* back = ProgressBkg.Get();
    if (bar && back) {
        engine::RectTransform* rect = bar->GetRectTransform();
        const engine::Rect full = back->GetRectTransform()->GetRect();
        // A maxValue of zero or less counts as full, which also avoids dividing by zero. With 3 of
        // 4 the share is 0.75, so a background 200 wide gives a bar 150 wide; a negative share is
        // raised to 0 below.
        const float share =
            maxValue > 0 ? std::min(static_cast<float>(value) / static_cast<float>(maxValue), 1.0f) : 1.0f;
        // A tween still running from the last call would pull against the new one.
        engine::Tweens::Kill(*rect);
        engine::UiTweens::Size(*rect, {full.Width * std::max(0.0f, share), full.Height}, FILL_TIME);
    }
    if (engine::Text* t = TextProgress.Get()) t->SetText(fmt::format("{}/{}", value, maxValue));
}
