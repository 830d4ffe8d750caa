#pragma once
// Twinkling stars over a picture: NumSparkle little stars, each appearing at a random point of
// the area, growing and fading in and out, then moving on to another point, while they spin.
#include "engine/AssetRef.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace engine {
class Image;
class RectTransform;
} // namespace engine

class SparkleEffect : public engine::Component {
    SKYVANE_COMPONENT(SparkleEffect)
public:
    static constexpr float SPIN_TIME = 8.0f; // seconds per turn

    engine::AssetRef<engine::Sprite> SpriteSparkle;
    int NumSparkle = 3;
    engine::Ref<engine::RectTransform> RectTransform; // the area; its own when unset
    float MaxSizeSparkle = 0.7f;

    void StartStarEff();
    // One twinkle of `star`, then the next from a new point.
    void _StarEff(engine::Image* star);

    void Start() override;
    void Visit(engine::FieldVisitor& v) override;
};
