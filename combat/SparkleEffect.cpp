/*
 * Fills a rectangle with twinkling stars that are made once and then reused. StartStarEff builds
 * NumSparkle image objects, gives each an endless spin and hands it to _StarEff. That plays one
 * twinkle at a random place and size and calls itself again from the sequence's last callback, so
 * each star runs on its own timing.
 */
#include "combat/SparkleEffect.h"

#include "engine/ComponentRegistry.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Sequence.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <string>

SKYVANE_REGISTER_COMPONENT(SparkleEffect);

void SparkleEffect::Start() {
    // An area set beforehand is kept; otherwise the object's own rectangle is used, and without
    // either no stars are made.
    if (!RectTransform) RectTransform = GetComponent<engine::RectTransform>();
    StartStarEff();
}

void SparkleEffect::StartStarEff() {
    engine::RectTransform* area = RectTransform.Get();
    if (!area) return;
    for (int i = 0; i < NumSparkle; ++i) {
        engine::GameObject* obj = engine::GameObject::Create("Sparkle" + std::to_string(i));
        auto* rect = obj->AddComponent<engine::RectTransform>();
        obj->transform().SetParent(&area->transform(), false);
        auto* star = obj->AddComponent<engine::Image>();
        star->Sprite = SpriteSparkle;
        star->RaycastTarget = false;
        // Fully transparent here and zero in scale below, so a star is invisible until its first
        // twinkle grows.
        star->Color = {1.0f, 1.0f, 1.0f, 0.0f};
        star->SetNativeSize();
        (void)rect;
        obj->transform().SetLocalScale(glm::vec3(0.0f, 0.0f, 1.0f));
        // The spin is a tween apart from the twinkle and runs on across its restarts. Linear
        // easing keeps the speed even where one turn meets the next.
        engine::Tweens::LocalRotate(obj->transform(), -360.0f, SPIN_TIME, engine::RotateMode::FullTurn)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
        _StarEff(star);
    }
}

void SparkleEffect::_StarEff(engine::Image* star) {
    engine::RectTransform* area = RectTransform.Get();
    engine::RectTransform* rect = star ? star->GetRectTransform() : nullptr;
    if (!area || !rect) return;
    const auto box = area->GetRect();
    // The jump to a new place is not seen, because the star is at zero scale and alpha between
    // twinkles. A box 200 wide gives x from -100 to 100.
    rect->SetAnchoredPosition({engine::Random::Range(-box.Width * 0.5f, box.Width * 0.5f),
                               engine::Random::Range(-box.Height * 0.5f, box.Height * 0.5f)});
    // The inner max keeps the range in order: a MaxSizeSparkle of 0.1 gives a size of 0.2.
    const float size = engine::Random::Range(0.2f, std::max(0.2f, MaxSizeSparkle));
    // Used once for growing and once for shrinking, so a whole twinkle lasts from 1 to 3 seconds.
    const float half = engine::Random::Range(0.5f, 1.5f);
    engine::Transform& t = star->transform();
    engine::Ref<engine::Image> ref(star);
    engine::Ref<SparkleEffect> self(this);
    // Each Join runs beside the Append before it: grow with fade-in, then shrink with fade-out,
    // then the callback.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(t, glm::vec3(size, size, 1.0f), half))
        .Join(engine::UiTweens::Fade(*star, 0.6f, half))
        .Append(engine::Tweens::Scale(t, glm::vec3(0.0f, 0.0f, 1.0f), half))
        .Join(engine::UiTweens::Fade(*star, 0.0f, half))
        .AppendCallback([self, ref] {
            // Both are looked up again because either may be gone by now; the star's chain then
            // simply ends.
            if (SparkleEffect* me = self.Get())
                if (engine::Image* s = ref.Get()) me->_StarEff(s);
        })
        .SetTarget(*star);
}

void SparkleEffect::Visit(engine::FieldVisitor& v) {
    v.Field("SpriteSparkle", SpriteSparkle);
    v.Field("NumSparkle", NumSparkle);
    v.Field("RectTransform", RectTransform);
    v.Field("MaxSizeSparkle", MaxSizeSparkle);
}
