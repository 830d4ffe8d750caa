#pragma once
// The player's lightning: each volley a bolt jumps from the gun to the weakest enemy on screen,
// shows for 0.2 s and deals the volley's damage. Wing ship 2 from level 10 also arcs to every
// other small or medium enemy within 1.3 of where the bolt struck.
#include "combat/CharacterShooting.h"

#include <vector>

namespace engine {
class LineRenderer;
}

class LightningShooting : public CharacterShooting {
    SKYVANE_COMPONENT(LightningShooting)
public:
    static constexpr float BOLT_TIME = 0.2f;    // a bolt shows this long after its volley
    static constexpr float JITTER = 0.1f;       // the bolt strikes within this of the target
    static constexpr float REST_RANGE = 20.0f;  // the end's resting place without a target
    static constexpr float CHAIN_RANGE = 1.3f;  // the arc reaches enemies this close to the strike
    static constexpr int CHAIN_WING = 2;        // wing ship 2 ...
    static constexpr int CHAIN_WING_LEVEL = 10; // ... from this level

    engine::Ref<engine::LineRenderer> LineRenderer;
    engine::Ref<engine::GameObject> LaserHit;
    engine::Ref<engine::GameObject> LaserStart;
    engine::AssetRef<engine::GameObject> EffectHit; // the arc's sparks on the chained enemies
    float BeginSize = 0.3f;
    float IncreaseSize = 0.2f;
    engine::Ref<IngameObject> iOb; // the current bolt's target
    float _timeShot = 0;

    void Update() override;
    void MakeAShot(engine::Transform* gun, int indexGun) override;

    float BoltWidth();
    bool Chains() const;

    void Visit(engine::FieldVisitor& v) override;

private:
    void Rest();
    void StrikeNear(IngameObject& target);

    std::vector<IngameObject*> _near; // reused by every chain
    float _textureScrollSpeed = 6;
    float _textureLengthScale = 3;
    float _specialTime = 0; // not read
};
