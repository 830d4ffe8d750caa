/*
 * Counts one part's hit points and takes the part apart when they run out. A hit goes through
 * OnHit, which passes the damage to the owning character, lowers the part's own count and at zero
 * calls Destruction, then asks the character to check its own death. Setup must come first, since
 * it fills the hit points and links the owner.
 */
#include "combat/CharacterPart.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "combat/CameraController.h"
#include "combat/Character.h"
#include "combat/Enemy.h"
#include "combat/HPBar.h"
#include "combat/MatchContext.h"
#include "combat/Player.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "engine/Collider2D.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"

#include <algorithm>

SKYVANE_REGISTER_COMPONENT(CharacterPart);

void CharacterPart::Visit(engine::FieldVisitor& v) {
    IngameObject::Visit(v);
    v.Field("DestructionVFX", DestructionVFX);
    v.Field("DeadBody", DeadBody);
    v.Field("AliveBody", AliveBody);
    v.Field("HpBar", HpBar);
    v.Field("Guns", Guns);
    v.Field("PartLevel", PartLevel);
    v.Field("PartRank", PartRank);
    v.Field("PartInfo", PartInfo);
    v.Field("IsPermanentHpBar", IsPermanentHpBar);
}

void CharacterPart::Setup(::Character* character) {
    // Reset works out the hit points from PartInfo and PartLevel, so both must be filled in before
    // Setup is called.
    Reset();
    Character = character;
}

void CharacterPart::Reset() {
    IngameObject::Reset();
    CurrentHearth = MaxHearth = GetMaxHP();
    if (engine::GameObject* alive = AliveBody.Get()) alive->SetActive(true);
    if (engine::GameObject* dead = DeadBody.Get()) dead->SetActive(false);
}

float CharacterPart::GetMaxHP() const {
    // With Hp 100, IncreaseHp 20 and PartLevel 3 this is 160; a power core whose saved rank is
    // above 0 doubles it to 320.
    float hp = static_cast<float>(PartInfo.Hp + PartLevel * PartInfo.IncreaseHp);
    if (PartInfo.PartType == PartType::COREPOWER) {
        const Player* player = Player::Instance();
        // The player's current core counts when there is a player; otherwise the one held by
        // DataManager does.
        const int core = player ? player->CurrentPowerCore : DataManager::Instance().CurrentPowerCore;
        const Part* saved = Preference::Instance().DataGame.PlayerProfile.GetPowerCoreInfo(core);
        if (saved && saved->Rank > 0) hp *= 2;
    }
    return hp;
}

float CharacterPart::GetCurrentHpPercentage() {
    return CurrentHearth * 100.0f / MaxHearth;
}

void CharacterPart::OnHit(float damage, bool /*isImpact*/) {
    ::Character* owner = Character.Get();
    // A part of an on-screen character is hit even when it sticks out of the view.
    if (!IsInsideCamera() && owner && !owner->IsInsideCamera()) return;
    // Keeps a part from being destroyed twice when several hits land before its object is gone.
    if (IsDead) return;
    // The bar shows the value from before this hit.
    if (::HPBar* bar = HpBar.Get()) bar->SetPercent(GetCurrentHpPercentage());
    // The character never loses more than the part still had, and a hit never heals it.
    if (owner) owner->TakeDamage2(std::max(0.0f, std::min(CurrentHearth, damage)));
    if (damage > 0 && dynamic_cast<Enemy*>(owner)) _hitFlash.Trigger(gameObject());
    // A part with 30 left that takes 50 passes 30 to its owner, drops to -20 here and is set to 0
    // below.
    CurrentHearth -= damage;
    if (CurrentHearth <= 0) {
        CurrentHearth = 0;
        Destruction();
        // Called after Destruction, so the character's check already finds this part marked dead.
        if (owner) owner->CheckDie();
    }
}

void CharacterPart::Destruction() {
    // Set before anything else, so the drop, the callback and any hit they cause see a dead part.
    IsDead = true;
    if (const engine::GameObject* vfx = DestructionVFX.Get())
        engine::Instantiate(vfx, transform().Position(), glm::quat(1, 0, 0, 0));
    if (engine::GameObject* alive = AliveBody.Get()) {
        alive->SetActive(false);
        if (AudioController* audio = GameController::AudioController.Get())
            audio->PlayOneShot("Audios/Effect/explosion2");
    }
    if (dynamic_cast<Enemy*>(Character.Get())) {
        const int roll = engine::Random::Range(0, 100);
        // A rate of 30 drops on rolls 0 to 29. The strict comparison means a rate of 0 never
        // drops.
        if (PartInfo.GetDeadDropRate() > static_cast<float>(roll)) OnDropItem();
    }
    if (engine::Collider2D* collider = Collider2D.Get()) collider->SetEnabled(false);
    if (::HPBar* bar = HpBar.Get()) bar->gameObject().SetActive(false);
    if (DeadCallBack) DeadCallBack();
    if (engine::GameObject* dead = DeadBody.Get()) {
        dead->SetActive(true);
        // The wreck stays when the part's object goes.
        dead->transform().SetParent(transform().Parent(), true);
    }
    if (MatchContext* match = MatchContext::Current())
        if (::CameraController* cam = match->CameraController.Get()) {
            if (PartInfo.IsShakeCamBullet) cam->Shake(0.05f);
            // A boss losing a part jolts the screen.
            if (auto* owner = Character.Get();
                owner && owner->CharacterInfo.CharacterType == CharacterType::ENEMY_BOSS)
                cam->Rumble(BOSS_PART_RUMBLE, BOSS_PART_RUMBLE_TIME);
        }
    // Comes last because the steps above still use this object's transform and references, and the
    // wreck must have been moved to the parent by then.
    engine::Destroy(GetGameObject());
}

void CharacterPart::Update() {
    // Ticked before the early returns, so the flash also runs on parts without a permanent bar.
    _hitFlash.Tick(engine::Time::deltaTime());
    if (!IsPermanentHpBar) return;
    ::HPBar* bar = HpBar.Get();
    if (!bar) return;
    engine::Transform& t = bar->transform();
    // The identity rotation keeps the bar level while the part turns; it sits 0.5 units above the
    // part and keeps its own depth.
    t.SetRotation(glm::quat(1, 0, 0, 0));
    const glm::vec3 p = transform().Position();
    t.SetPosition({p.x, p.y + 0.5f, t.Position().z});
}
