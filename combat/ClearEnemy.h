#pragma once
// The screen-clearing blast of the clear booster: grows to 12 times its size in 1 s, and while
// it grows its trigger kills every small enemy, removes every enemy shot and every meteorite it
// touches; then it fades out and goes.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
} // namespace engine

class ClearEnemy : public engine::Component {
    SKYVANE_COMPONENT(ClearEnemy)
public:
    static constexpr float MAX_SCALE = 12.0f;
    static constexpr float GROW_TIME = 1.0f;
    static constexpr float FADE_TIME = 0.1f;

    engine::Ref<engine::SpriteRenderer> SpriteRenderer;

    bool IsGrowing() const { return _growing; }

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Visit(engine::FieldVisitor& v) override;

private:
    void Clear(engine::Collider2D& other);

    bool _growing = true;
};
