#pragma once
// Draws a beam between two objects that something else moves (a boss's scripted beam): only
// drawing, no damage.
#include "engine/AssetRef.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class LineRenderer;
} // namespace engine

class LaserRenderer : public engine::Component {
    SKYVANE_COMPONENT(LaserRenderer)
public:
    engine::Ref<engine::LineRenderer> LineRenderer;
    engine::Ref<engine::GameObject> LaserHit;
    engine::Ref<engine::GameObject> LaserStart;
    engine::AssetRef<engine::GameObject> EffectHit; // not read
    float LaserSize = 0.3f;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    float _textureScrollSpeed = 6;
    float _textureLengthScale = 3;
    float _specialTime = 0; // not read
};
