#pragma once
// A straight shot that bursts into SubBulletNum shots in a ring whenever it finishes, by a hit
// or by age.
#include "combat/StraightBullet.h"

#include <glm/gtc/quaternion.hpp>

class AutoExploBullet : public StraightBullet {
    SKYVANE_COMPONENT(AutoExploBullet)
public:
    engine::AssetRef<engine::Sprite> SubBulletSprite;     // may be absent
    engine::AssetRef<engine::GameObject> SubBulletPrefab; // a Bullet template
    int SubBulletNum = 6;

    void Destruction() override;
    void SpawnSubButllet();
    Bullet* CreateBullet(glm::vec3 pos, glm::quat rot);

    void Visit(engine::FieldVisitor& v) override;
};
