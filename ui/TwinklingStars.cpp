/*
 * Creates star images under an area and gives each two independent motions. The spin is started
 * once and loops by itself, while Twinkle builds one grow and shrink sequence whose last step
 * calls Twinkle again at a new point. Both are marked unscaled, so they do not follow the game's
 * time scale.
 */
#include "ui/TwinklingStars.h"

#include "app/BaseController.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace twinkle {
namespace {
// One twinkle of `star` at a random point of `area`, then the next.
void Twinkle(engine::Ref<engine::RectTransform> area, engine::Ref<engine::Image> star) {
    engine::RectTransform* box = area.Get();
    engine::Image* image = star.Get();
    // The chain ends here once the area or the star no longer resolves, since no further sequence
    // is made.
    if (!box || !image) return;
    const auto r = box->GetRect();
    engine::Transform& t = image->transform();
    // The point is chosen around the local origin: an area 200 wide gives x between -100 and 100.
    t.SetLocalPosition(glm::vec3(engine::Random::Range(-r.Width * 0.5f, r.Width * 0.5f),
                                 engine::Random::Range(-r.Height * 0.5f, r.Height * 0.5f), 0.0f));
    const float size = engine::Random::Range(0.5f, 1.0f);
    // Growing and shrinking take this long each, so a value of 1 makes a twinkle of 2 seconds.
    const float half = engine::Random::Range(0.5f, 1.5f);
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(t, glm::vec3(size, size, 1.0f), half))
        .Join(engine::UiTweens::Fade(*image, MAX_ALPHA, half))
        .Append(engine::Tweens::Scale(t, glm::vec3(0.0f, 0.0f, 1.0f), half))
        .Join(engine::UiTweens::Fade(*image, 0.0f, half))
        .AppendCallback([area, star] { Twinkle(area, star); })
        .SetUnscaled()
        .SetTarget(*image);
}
} // namespace

std::vector<engine::Image*> Start(engine::RectTransform* area, engine::Sprite* sprite, int count) {
    std::vector<engine::Image*> stars;
    if (!area || !sprite) return stars;
    for (int i = 0; i < count; ++i) {
        engine::Image* star = BaseController::CreateImage(sprite, &area->transform());
        if (!star) continue;
        // Keeps the decoration from catching touches meant for the dialog.
        star->RaycastTarget = false;
        // Starts invisible, as each twinkle also ends, so the jump to a new point is not seen.
        star->Color = {1.0f, 1.0f, 1.0f, 0.0f};
        star->transform().SetLocalScale(glm::vec3(0.0f, 0.0f, 1.0f));
        // A linear full turn ends at the angle where it began, so the restart shows no jerk.
        engine::Tweens::LocalRotate(star->transform(), -360.0f, SPIN_TIME, engine::RotateMode::FullTurn)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetUnscaled();
        Twinkle(engine::Ref<engine::RectTransform>(area), engine::Ref<engine::Image>(star));
        stars.push_back(star);
    }
    return stars;
}
} // namespace twinkle
