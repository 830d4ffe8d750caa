#pragma once
// A straight shot that bursts into SubBulletNum smaller shots where it hits, on wing ship 1 from
// level 10 only.
#include "combat/StraightBullet.h"

#include <glm/gtc/quaternion.hpp>

class ExploBullet : public StraightBullet {
    SKYVANE_COMPONENT(ExploBullet)
public:
    static constexpr float BASE_ANGLE = 45.0f;
    static constexpr int WING_ID = 1;
    static constexpr int MIN_LEVEL = 10;

    engine::AssetRef<engine::Sprite> SubBulletSprite;     // may be absent
    engine::AssetRef<engine::GameObject> SubBulletPrefab; // a Bullet template
    int SubBulletNum = 4;

    using Bullet::EplosionEff;
    void EplosionEff(engine::Transform* target) override;
    // Whether its part bursts its shots.
    bool CanSplit() const;
    void SpawnSubButllet();
    Bullet* CreateBullet(glm::vec3 pos, glm::quat rot);

    void Visit(engine::FieldVisitor& v) override;
};
