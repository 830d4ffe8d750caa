#pragma once
// The player's laser: a beam straight up from the gun that is on while the ship may shoot and
// deals its damage on every volley of the base timer. It burns the first thing it meets; the
// main ship's laser goes on through small craft (so does wing ship 4's from level 10).
#include "combat/CharacterShooting.h"
#include "engine/Physics2D.h" // RaycastHit2D, kept in a reused buffer

#include <vector>

namespace engine {
class LineRenderer;
} // namespace engine

class LaserShooting : public CharacterShooting {
    SKYVANE_COMPONENT(LaserShooting)
public:
    static constexpr float VOLLEY_RANGE = 50.0f; // the damaging ray
    static constexpr float DRAW_RANGE = 20.0f;   // the drawn beam, and where its end rests
    static constexpr int PIERCING_WING = 4;      // wing ship 4 pierces small craft from level 10
    static constexpr int PIERCING_WING_LEVEL = 10;

    engine::Ref<engine::LineRenderer> LineRenderer;
    engine::Ref<engine::GameObject> LaserHit;   // the beam's far end
    engine::Ref<engine::GameObject> LaserStart; // the beam's near end
    engine::AssetRef<engine::GameObject> EffectHit;
    float BeginSize = 0.3f;
    float IncreaseSize = 0.2f;

    void Setup(MainPart* weaponParent, Character* characterParent) override;
    void Update() override;
    void MakeAShot(engine::Transform* gun, int indexGun) override;

    // BeginSize + bullets x 0.5 x IncreaseSize.
    float BeamWidth();
    // The weapon is wing ship 4 and the saved wing ship 4 is below level 10: it stops at the
    // first target.
    bool IsWeakWing() const;

    void Visit(engine::FieldVisitor& v) override;

private:
    void ApplyWidth();
    void ShowEnds(bool show);

    std::vector<engine::RaycastHit2D> _hits; // reused by every volley
    float _textureScrollSpeed = 6;
    float _textureLengthScale = 3;
    float _specialTime = 0; // not read
};
