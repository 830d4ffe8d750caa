/*
 * Carries an enemy ship from its start to its removal from the match. Hits drain a shield pool
 * first and reach Character's hull handling only when the shield no longer applies; hits that
 * bring a spark effect take the same route. Deaths come in through Destruction, whose IsDead check
 * stops a repeat, and FinishDestruction then pays out inside the camera, leaves the enemy list,
 * runs Character's own destruction and tests for victory. Stun switches off the path and guns, and
 * a coroutine brings them back.
 */
#include "combat/Enemy.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "combat/CameraController.h"
#include "combat/FollowThePath.h"
#include "combat/HPBar.h"
#include "combat/MainFighter.h"
#include "combat/MainPart.h"
#include "combat/MatchContext.h"
#include "combat/Player.h"
#include "combat/PrefabController.h"
#include "combat/TuNDPool.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "engine/Collider2D.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tweens.h"

#include <algorithm>
#include <cstring>
#include <string>

SKYVANE_REGISTER_COMPONENT(Enemy);

namespace {

const std::string SOUND_EXPLOSION_BIG = "Audios/Effect/explosion1";
const std::string SOUND_EXPLOSION_SMALL = "Audios/Effect/explosion2";
constexpr float SHAKE_BOSS = 0.1f;
constexpr float SHAKE_ENEMY = 0.05f;

// Stays silent when no audio controller is set.
void Play(const std::string& sound) {
    if (AudioController* audio = GameController::AudioController.Get()) audio->PlayOneShot(sound);
}

} // namespace

// The level has to be stored first, because Reset reads it for the shield and the weapon parts.
void Enemy::SetLevel(int level) {
    CharacterLevel = level;
    Reset();
}

void Enemy::Reset() {
    // Each level adds ten shield points: with the default 300, a level 5 ship starts at 350.
    _shieldAmount = ShieldAmount + static_cast<float>(CharacterLevel) * 10.0f;
    for (auto& part : MainParts)
        if (MainPart* p = part.Get()) p->PartLevel = CharacterLevel;
    Character::Reset();
}

void Enemy::Start() {
    Reset();
    if (IsRotateBegin) {
        transform().SetEulerAngles({0.0f, 0.0f, 180.0f});
        engine::Tweens::Rotate(transform(), 0.0f, ROTATE_BEGIN_TIME);
    }
}

void Enemy::OnHit(float damage, bool isImpact) {
    // All three conditions must hold. A ship without a shield object, or one still outside the
    // camera, takes the hit on its hull even while points remain.
    if (engine::GameObject* shield = Shield.Get(); shield && _shieldAmount > 0 && IsInsideCamera()) {
        // The shield takes the whole hit, however large; only the next one reaches
        // the hull.
        _shieldAmount -= damage;
        // With 30 points left, a hit of 100 takes the pool to -70 and hides the picture, and the
        // hull loses nothing.
        if (_shieldAmount <= 0) shield->SetActive(false);
        return;
    }
    // Health is compared before and after the base call, so the flash follows only a real loss
    // that the ship survived.
    const float before = CurrentHearth;
    Character::OnHit(damage, isImpact);
    if (CurrentHearth < before && !IsDead) _hitFlash.Trigger(gameObject());
    if (CharacterInfo.CharacterType == CharacterType::ENEMY_PLANE_MEDIUM)
        if (::HPBar* bar = HpBar.Get()) {
            // The bar is placed in world coordinates with no rotation, so it stays level above the
            // plane whichever way the plane is turned. Its own z is kept.
            engine::Transform& t = bar->transform();
            t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            glm::vec3 p = transform().Position();
            t.SetPosition({p.x, p.y + PLANE_HP_BAR_OFFSET, t.Position().z});
        }
}

void Enemy::Update() {
    _hitFlash.Tick(engine::Time::deltaTime());
}

void Enemy::OnHit(float damage, const engine::GameObject* effect) {
    // Beams hit every frame: their sparks come from the pool (AutoDestroy parks them again).
    if (effect)
        if (engine::GameObject* e = TuNDPool::Spawn(effect, nullptr)) {
            e->transform().SetPosition(transform().Position());
            e->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
    // Goes through the virtual overload, so the shield and any override in a derived ship apply to
    // beams as well.
    OnHit(damage, false);
}

// The score grows by the maximum health with its fraction cut off: 250.7 adds 250. A boss counts
// in both the enemy and the boss tally.
void Enemy::DieByHit() {
    Destruction();
    MatchData& match = DataManager::Instance().MatchData;
    match.EnemyDestroy += 1;
    match.Score += static_cast<int>(MaxHearth);
    if (CharacterInfo.CharacterType == CharacterType::ENEMY_BOSS) match.BossDestroy += 1;
}

void Enemy::Destruction() {
    if (IsDead)
        return; // death is one-way: a second call (two finishing blows in one
                // frame) does nothing
    FinishDestruction();
}

void Enemy::FinishDestruction() {
    const bool boss = CharacterInfo.CharacterType == CharacterType::ENEMY_BOSS;
    // Shake, sound, coins and item belong to deaths in view; a ship that dies outside the camera
    // still leaves the list and may win the match.
    if (IsInsideCamera()) {
        if (CharacterInfo.IsShakeCamDead)
            if (MatchContext* match = MatchContext::Current())
                if (::CameraController* cam = match->CameraController.Get())
                    cam->Shake(boss ? SHAKE_BOSS : SHAKE_ENEMY);
        // A boss gets no explosion sound from here.
        if (!boss) {
            const CharacterType type = CharacterInfo.CharacterType;
            Play(type == CharacterType::ENEMY_MEDIUM || type == CharacterType::ENEMY_PLANE_MEDIUM
                     ? SOUND_EXPLOSION_BIG
                     : SOUND_EXPLOSION_SMALL);
        }
        DropCoin();
        int roll = engine::Random::Range(0, 100);
        // The rate must be above the roll: a rate of 30 drops an item on a roll of 29 but not on
        // 30.
        if (CharacterInfo.GetDeadDropRate() > static_cast<float>(roll)) OnDropItem();
    }
    // Must come before CheckVictory, or this ship's own entry could still count as a living enemy
    // and hold back the win.
    LeaveEnemyList();
    Character::Destruction();
    CheckVictory();
}

void Enemy::DropCoin() {
    PrefabController* prefabs = PrefabController::Instance();
    if (!prefabs) return;
    const int gold = CharacterInfo.GoldEarn;
    prefabs->CreateCoins(static_cast<float>(gold), transform().Position(), gold, MatchContext::Current());
}

void Enemy::SetStun(float time) {
    if (!IsInsideCamera()) return;
    // A tower keeps its path follower running and loses only its guns.
    if (FollowThePath* path = PathFollower();
        path && CharacterInfo.CharacterType != CharacterType::ENEMY_TOWER)
        path->SetEnabled(false);
    engine::Ref<engine::GameObject> effect;
    if (PrefabController* prefabs = PrefabController::Instance())
        if (const engine::GameObject* stun = prefabs->StunEffect.Get())
            effect = engine::Instantiate(stun, transform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                         &transform());
    IsShoot = false;
    // The effect travels as a Ref, so BecomeNormal can tell whether it still exists when the time
    // is up.
    StartCoroutine(BecomeNormal(time, effect));
}

engine::Routine Enemy::BecomeNormal(float time, engine::Ref<engine::GameObject> eff) {
    co_await engine::WaitForSeconds{time};
    if (FollowThePath* path = PathFollower()) path->SetEnabled(true);
    IsShoot = !IsDead; // a boss that died while stunned stays silent
    if (engine::GameObject* e = eff.Get()) engine::Destroy(e);
}

FollowThePath* Enemy::PathFollower() const {
    return GetComponent<FollowThePath>();
}

void Enemy::LeaveEnemyList() {
    // Entries of enemies removed some other way are dropped too, so they cannot
    // hold the stage open.
    if (MatchContext* match = MatchContext::Current()) match->RemoveEnemy(this);
}

void Enemy::CheckVictory() {
    MatchContext* match = MatchContext::Current();
    if (!match || !match->IsPlaying() || !match->LastWave) return;
    // One live entry is enough to keep the match going; an empty list, or one holding only expired
    // references, lets the win through.
    for (auto& e : match->ListEnemy)
        if (e) return;
    match->Victory();
}

void Enemy::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // No ramming in the scripted first match.
    if (Preference::Instance().DataGame.IsFirstTimeOpen) return;
    // A collider tagged Player need not carry the MainFighter itself; the ram then goes to the
    // current player's fighter.
    MainFighter* fighter = other.GetComponent<MainFighter>();
    if (!fighter)
        if (::Player* player = ::Player::Instance()) fighter = player->MainFighter.Get();
    if (fighter) fighter->OnHit(static_cast<float>(ImpactDamage()), true);
}

void Enemy::Visit(engine::FieldVisitor& v) {
    Character::Visit(v);
    v.Field("Shield", Shield);
    v.Field("IsRotateBegin", IsRotateBegin);
    v.Field("ShieldAmount", ShieldAmount);
}
