#pragma once
// An enemy that bursts into a ring of BulletNum shots when it dies, wherever that is.
#include "combat/Enemy.h"
#include "engine/Sprite.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class DeadBulletEnemy : public Enemy {
    SKYVANE_COMPONENT(DeadBulletEnemy)
public:
    engine::AssetRef<engine::Sprite> BulletSprite;     // may be absent: the shots keep theirs
    engine::AssetRef<engine::GameObject> BulletPrefab; // a Bullet template
    int BulletNum = 10;

    void Destruction() override;
    void SpawnButllet();
    void CreateBullet(glm::vec3 pos, glm::quat rot);

    void Visit(engine::FieldVisitor& v) override;
};
