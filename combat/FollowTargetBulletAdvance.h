#pragma once
// A homing rocket that splashes: when it finishes, every non-boss enemy within SPLASH_RADIUS
// takes the weapon's full damage (with OtherHit as the effect).
#include "combat/FollowTargetBullet.h"

#include <vector>

class FollowTargetBulletAdvance : public FollowTargetBullet {
    SKYVANE_COMPONENT(FollowTargetBulletAdvance)
public:
    static constexpr float SPLASH_RADIUS = 1.3f;

    engine::AssetRef<engine::GameObject> OtherHit;

    void Destruction() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    std::vector<IngameObject*> _near; // reused between splashes
};
