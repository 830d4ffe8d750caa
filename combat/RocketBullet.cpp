#include "combat/RocketBullet.h"

SKYVANE_REGISTER_COMPONENT(RocketBullet);

// First cut: the fall and contacts follow.
void RocketBullet::SetInfo(int level) {
    _level = level;
}
void RocketBullet::Destruction() {}
void RocketBullet::EplosionEff(engine::Transform*) {}
float RocketBullet::Damage() const {
    return PartInfo.IncreaseDamage * _level + PartInfo.Damage;
}
void RocketBullet::Update() {}
void RocketBullet::OnTriggerEnter2D(engine::Collider2D&) {}
void RocketBullet::Visit(engine::FieldVisitor&) {}
