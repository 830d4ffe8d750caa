#pragma once
// An enemy that splits into NumEnemy smaller ones when it dies. They join the enemy list at
// once (so the wave is not over while they fly out) and then fly on along the parent's path,
// even children mirrored.
#include "combat/Enemy.h"

class DeadSummonEnemy : public Enemy {
    SKYVANE_COMPONENT(DeadSummonEnemy)
public:
    int NumEnemy = 2;
    engine::AssetRef<engine::GameObject> EnemyPrefab;

    void Destruction() override;
    void Visit(engine::FieldVisitor& v) override;
};
