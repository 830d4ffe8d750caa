#include "combat/Bullet.h"
#include "combat/MainPart.h"

SKYVANE_REGISTER_COMPONENT(Bullet);

// First cut: flight and contacts follow.
void Bullet::SetInfo(MainPart* weaponParrent) {
    WeaponParrent = weaponParrent;
}
void Bullet::Update() {}
void Bullet::EplosionEff(engine::Transform*) {}
void Bullet::EplosionEff(glm::vec3) {}
void Bullet::Destruction() {
    IsDestroy = true;
}
void Bullet::SetBulletSpeed(float speed, float accel, float min, float max) {
    BulletSpeed = speed;
    _bulletAccel = accel;
    _bulletMinSpeed = min;
    _bulletMaxSpeed = max;
}
void Bullet::OnTriggerEnter2D(engine::Collider2D&) {}
engine::SpriteRenderer* Bullet::GetSpriteRenderer() const {
    return nullptr;
}
float Bullet::HeadingTo(glm::vec3, glm::vec3) {
    return 0;
}
void Bullet::Awake() {}
void Bullet::Visit(engine::FieldVisitor&) {}
