#pragma once
// The level-10 beam of a wing ship: on a 6-second cycle it shines straight up for the second
// half, growing in over 0.3 s and fading out over 0.3 s after, and strikes everything on the
// "Enemy" layer along its length several times per fire interval.
#include "engine/AssetRef.h"
#include "engine/Component.h"
#include "engine/Physics2D.h" // RaycastHit2D, kept in a reused buffer
#include "engine/Ref.h"

#include <vector>

namespace engine {
class GameObject;
class LineRenderer;
} // namespace engine
class Character;
class MainPart;

class Tiny6Skill : public engine::Component {
    SKYVANE_COMPONENT(Tiny6Skill)
public:
    static constexpr float CYCLE = 6.0f;
    static constexpr float SHINE_FROM = 3.0f; // the beam is on from here to the end of the cycle
    static constexpr float FADE_TIME = 0.3f;
    static constexpr float RANGE = 50.0f;
    static constexpr int MIN_LEVEL = 10;
    // Strikes per fire interval; each deals damage x bullets / STRIKES.
    static constexpr float STRIKES = 5.0f;

    engine::Ref<engine::LineRenderer> LineRenderer;
    engine::Ref<engine::GameObject> LaserHit;
    engine::Ref<engine::GameObject> LaserStart;
    engine::AssetRef<engine::GameObject> EffectHit; // passed to what the beam strikes
    engine::Ref<::Character> CharacterParent;       // not read
    engine::Ref<::MainPart> WeaponParent;           // the wing ship; its first parent part when unset
    float NormalWidth = 0.3f;

    void Awake() override;
    void Update() override;
    // One strike along the beam.
    void Strike();

    float TimeFire() const { return _timeFire; }
    double NextFire() const { return _nextFire; }
    bool IsShining() const;

    void Visit(engine::FieldVisitor& v) override;

private:
    void ShowEnds(bool show);
    void DrawLine(float width);

    std::vector<engine::RaycastHit2D> _hits; // reused by every strike
    double _nextFire = 0;
    float _timeFire = 0;
    float _textureScrollSpeed = 6;
    float _textureLengthScale = 3;
    float _specialTime = 0; // not read
};
