#pragma once
// An electric fence strung between the first two parts of an enemy: two scrolling lines and an
// edge trigger that shocks the fighter on every touch. It lives while both parts live and goes
// out for good when either is destroyed.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Collider2D;
class EdgeCollider2D;
class LineRenderer;
} // namespace engine
class Enemy;
class MainPart;

class LightningStatic : public engine::Component {
    SKYVANE_COMPONENT(LightningStatic)
public:
    static const std::string BREAK_SOUND; // "Audios/Effect/explosion1"

    engine::Ref<engine::LineRenderer> LineRenderer;
    engine::Ref<engine::LineRenderer> LineRenderer2;
    engine::Ref<engine::EdgeCollider2D> EdgeCollider2D;
    engine::Ref<::Enemy> Enemy; // the owner; the enemy above it when unset

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    bool IsOn() const { return !_off; }

    void Visit(engine::FieldVisitor& v) override;

private:
    MainPart* Post(size_t index) const;
    void SwitchOff();
    void FollowPosts(MainPart& a, MainPart& b);

    bool _off = false;
    float _textureScrollSpeed = 1;
    float _textureLengthScale = 2;
};
