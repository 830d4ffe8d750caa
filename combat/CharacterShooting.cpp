#include "combat/CharacterShooting.h"

#include "combat/Bullet.h"
#include "combat/Character.h"
#include "combat/MainPart.h"

SKYVANE_REGISTER_COMPONENT(CharacterShooting);

const std::string CharacterShooting::HEAVY_SHOT_SOUND = "Audios/Effect/boss_firing";
const std::string CharacterShooting::LIGHT_SHOT_SOUND = "Audios/Effect/firing";

// First cut: the firing timer and the variants follow.
void CharacterShooting::Setup(MainPart* weaponParent, Character* characterParent) {
    WeaponParent = weaponParent;
    CharacterParent = characterParent;
}
void CharacterShooting::Update() {}
void CharacterShooting::OnStartShoot() {}
void CharacterShooting::ResetGun() {}
Bullet* CharacterShooting::CreateBullet(const engine::GameObject*, glm::vec3, glm::quat) {
    return nullptr;
}
Bullet* CharacterShooting::CreateBullet(const engine::GameObject*, glm::vec3, float) {
    return nullptr;
}
int CharacterShooting::GetBulletAmount() {
    return 0;
}
float CharacterShooting::GetFireRate() {
    return 1;
}
void CharacterShooting::FindNearEnemy(glm::vec2, float, std::vector<IngameObject*>& out) {
    out.clear();
}
std::vector<IngameObject*> CharacterShooting::FindNearEnemy(glm::vec2, float) {
    return {};
}
IngameObject* CharacterShooting::FindWeakEnemy(bool) {
    return nullptr;
}
glm::quat CharacterShooting::AngleToRotation(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}
float CharacterShooting::RotationToAngle(const glm::quat&) {
    return 0;
}
void CharacterShooting::PlayShotSound(bool) {}
void CharacterShooting::OnDestroy() {}
void CharacterShooting::Visit(engine::FieldVisitor&) {}
void CharacterShooting::DelayShot(float, DelayedShot) {}
void CharacterShooting::ClearPendingShots() {}
bool CharacterShooting::OwnerIsPlayer() const {
    return false;
}
int CharacterShooting::SafeBulletAmount() {
    return 0;
}
bool CharacterShooting::IsFlipped(const engine::Transform&) {
    return false;
}
void CharacterShooting::SetHomingTarget(Bullet*, IngameObject*) {}
engine::Routine CharacterShooting::PumpShots() {
    co_return;
}
bool CharacterShooting::PumpRunning() const {
    return false;
}
