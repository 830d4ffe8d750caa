#pragma once
// A big enemy shot that a player's shot breaks into SubBulletNum smaller ones in a ring, each
// with its share of the damage. The player's shot flies on.
#include "combat/EnemyStraightBullet.h"

#include <glm/gtc/quaternion.hpp>

class BigBullet : public EnemyStraightBullet {
    SKYVANE_COMPONENT(BigBullet)
public:
    engine::AssetRef<engine::Sprite> SubBulletSprite;     // may be absent
    engine::AssetRef<engine::GameObject> SubBulletPrefab; // a Bullet template
    int SubBulletNum = 3;

    void Destruction() override;
    void SpawnSubButllet();
    Bullet* CreateBullet(glm::vec3 pos, glm::quat rot);

    void Visit(engine::FieldVisitor& v) override;
};
