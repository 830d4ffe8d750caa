/*
 * Times a gun's volleys and turns them into bullets. Update compares game time with _nextFire,
 * gives the warning and then fires, either through MakeAShot for each muzzle or through the second
 * weapon. Variants make bullets with CreateBullet at once, or queue them with DelayShot; the
 * PumpShots routine later hands each due entry to FireShot. Update does nothing until
 * CharacterParent is set and its IsShoot is on.
 */
#include "combat/CharacterShooting.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "combat/Bullet.h"
#include "combat/Character.h"
#include "combat/FollowTargetBullet.h"
#include "combat/FollowTargetBullet2.h"
#include "combat/MainPart.h"
#include "combat/MatchContext.h"
#include "combat/SecondShooting.h"
#include "combat/TuNDPool.h"
#include "data/DataManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

SKYVANE_REGISTER_COMPONENT(CharacterShooting);

const std::string CharacterShooting::HEAVY_SHOT_SOUND = "Audios/Effect/boss_firing";
const std::string CharacterShooting::LIGHT_SHOT_SOUND = "Audios/Effect/firing";

void CharacterShooting::Setup(MainPart* weaponParent, Character* characterParent) {
    WeaponParent = weaponParent;
    CharacterParent = characterParent;
    // The first volley waits half an interval plus the extra delay: a 2 s interval with
    // DelayShooting 1 fires after 2 s. WeaponParent must be assigned by now, because GetFireRate
    // reads it.
    _nextFire = engine::Time::time() + 0.5 * GetFireRate() + DelayShooting;
    if (engine::GameObject* effect = EffectBeforeShoot.Get()) effect->SetActive(false);
}

void CharacterShooting::Update() {
    Character* character = CharacterParent.Get();
    // The timer is not moved on while shooting is off, so an overdue gun fires one volley as soon
    // as IsShoot turns on.
    if (!character || !character->IsShoot) return;
    const double now = engine::Time::time();
    ::SecondShooting* second = SecondShooting.Get();
    // True on every frame of the last second, not just the first, so OnPrepare overrides must bear
    // repeated calls. With an interval under 1 s the window is open all the time.
    if (now >= _nextFire - PREPARE_TIME) {
        if (engine::GameObject* effect = EffectBeforeShoot.Get()) effect->SetActive(true);
        OnPrepare();
        if (second && _secondShooting) second->OnPrepare(true);
    }
    if (now < _nextFire) return;

    OnStartShoot();
    if (second && _secondShooting) {
        second->OnShoot();
    } else if (MainPart* part = WeaponParent.Get()) {
        // Indexed: a muzzle may be removed while a volley is being made.
        for (size_t k = 0; k < part->Guns.size(); ++k)
            if (engine::Transform* gun = part->Guns[k].Get()) MakeAShot(gun, static_cast<int>(k));
    }
    // With a second weapon attached the turns go first, second, first. Flipped only after the
    // volley, since the branch above reads it.
    if (second) _secondShooting = !_secondShooting;
    // Counted from now, not from the missed due time, so a long frame causes no burst of catch-up
    // volleys: due at 10.0, fired at 10.3 with a 0.5 s interval, the next is at 10.8.
    _nextFire = now + GetFireRate();
}

void CharacterShooting::OnStartShoot() {
    if (ShootCallBack) ShootCallBack();
    if (engine::GameObject* effect = EffectBeforeShoot.Get()) effect->SetActive(false);
}

// Gives the next turn to the gun itself and waits only DelayShooting, without the half interval of
// Setup. Shots already queued stay queued.
void CharacterShooting::ResetGun() {
    _secondShooting = false;
    _nextFire = engine::Time::time() + DelayShooting;
}

Bullet* CharacterShooting::CreateBullet(const engine::GameObject* bulletPrefab, glm::vec3 pos,
                                        glm::quat rot) {
    Character* character = CharacterParent.Get();
    // Null is a normal result here, so callers must test the returned bullet before using it.
    if (!character || !bulletPrefab) return nullptr;
    // Under the ship's parent, so bullets do not move with the ship.
    engine::GameObject* obj = TuNDPool::Spawn(bulletPrefab, character->transform().Parent());
    if (!obj) return nullptr;
    engine::Transform& t = obj->transform();
    t.SetPosition(pos);
    t.SetRotation(rot);
    Bullet* bullet = obj->GetComponent<Bullet>();
    if (!bullet) {
        engine::Log::Error("CharacterShooting on '{}': bullet template '{}' has no Bullet", gameObject().Name,
                           bulletPrefab->Name);
        // Handed back to the pool, or the useless object would stay in the scene.
        TuNDPool::Despawn(obj);
        return nullptr;
    }
    if (engine::SpriteRenderer* sprite = bullet->GetSpriteRenderer()) {
        // A pooled bullet may come from another gun with another picture: without one of our
        // own, the template's comes back.
        engine::Sprite* wanted = BulletSprite.IsSet() ? BulletSprite.Get() : bullet->TemplateSprite();
        if (wanted && sprite->GetSprite() != wanted) sprite->SetSprite(wanted);
        sprite->SortingOrder = AboveEnemy ? SORTING_ABOVE : SORTING_BELOW;
    }
    bullet->SetInfo(WeaponParent.Get());
    // Counts each bullet made, not each volley.
    if (character->CharacterInfo.CharacterType == CharacterType::ENEMY_BOSS)
        DataManager::Instance().MatchData.BossShots += 1;
    return bullet;
}

Bullet* CharacterShooting::CreateBullet(const engine::GameObject* bulletPrefab, glm::vec3 pos, float angle) {
    return CreateBullet(bulletPrefab, pos, AngleToRotation(angle));
}

int CharacterShooting::GetBulletAmount() {
    MainPart* part = WeaponParent.Get();
    return part ? part->GetBulletAmount() : 0;
}

// The limit below is a negated test because NaN fails every comparison: 0, 0.01 and NaN all become
// 0.02.
float CharacterShooting::GetFireRate() {
    MainPart* part = WeaponParent.Get();
    float rate = part ? part->GetFireRate() : 1.0f;
    // A 0 (or broken) interval in a template would fire every frame and pile up shots.
    if (!(rate >= MIN_FIRE_INTERVAL)) rate = MIN_FIRE_INTERVAL;
    return rate;
}

void CharacterShooting::FindNearEnemy(glm::vec2 position, float distance, std::vector<IngameObject*>& out) {
    // Cleared before the match test, so without a match the caller gets an empty list, not the
    // previous targets.
    out.clear();
    MatchContext* match = MatchContext::Current();
    if (!match) return;
    for (const engine::Ref<Character>& ref : match->ListEnemy) {
        Character* enemy = ref.Get();
        if (!enemy || enemy->CharacterInfo.CharacterType == CharacterType::ENEMY_BOSS) continue;
        // The pointers are bare and do not keep the enemies alive, so use them at once instead of
        // storing them.
        if (enemy->Distance(position) <= distance) out.push_back(enemy);
    }
}

std::vector<IngameObject*> CharacterShooting::FindNearEnemy(glm::vec2 position, float distance) {
    std::vector<IngameObject*> out;
    FindNearEnemy(position, distance, out);
    return out;
}

IngameObject* CharacterShooting::FindWeakEnemy(bool isRandom) {
    MatchContext* match = MatchContext::Current();
    return match ? match->FindWeakEnemy(isRandom) : nullptr;
}

glm::quat CharacterShooting::AngleToRotation(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

float CharacterShooting::RotationToAngle(const glm::quat& rotation) {
    // The heading of the rotated up axis, 0 up, counter-clockwise, in (-180, 180].
    glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    // The inverse of AngleToRotation: 90 degrees turns up into (-1, 0), and atan2(1, 0) gives 90
    // again.
    return glm::degrees(std::atan2(-up.x, up.y));
}

void CharacterShooting::PlayShotSound(bool heavy) {
    if (::AudioController* audio = GameController::AudioController.Get())
        audio->PlayOneShot(heavy ? HEAVY_SHOT_SOUND : LIGHT_SHOT_SOUND);
}

void CharacterShooting::OnDestroy() {
    _shots.Pending.clear();
}

void CharacterShooting::Visit(engine::FieldVisitor& v) {
    v.Field("BulletSprite", BulletSprite);
    v.Field("BulletPrefab", BulletPrefab);
    v.Field("CharacterParent", CharacterParent);
    v.Field("WeaponParent", WeaponParent);
    v.Field("IsAutoTracking", IsAutoTracking);
    v.Field("DelayShooting", DelayShooting);
    v.Field("AboveEnemy", AboveEnemy);
    v.Field("EffectBeforeShoot", EffectBeforeShoot);
    v.Field("SecondShooting", SecondShooting);
}

void CharacterShooting::DelayShot(float delay, DelayedShot shot) {
    if (!(delay > 0.0f)) delay = 0.0f; // negative or NaN: as soon as possible
    if (!PumpRunning()) {
        // The routine went with a deactivation: what it had pending went with it.
        _shots.Pending.clear();
        // An inactive object cannot run the routine, so the shot is dropped instead of queued.
        if (!GetGameObject() || !gameObject().ActiveInHierarchy()) return;
        // Room for overlapping volleys up front, so a crowded field does not grow the queue
        // (an allocation) in the middle of play.
        _shots.Pending.reserve(SHOTS_RESERVED);
        // Started while the queue is empty; the shot goes in below only once a routine exists to
        // drain it.
        _shots.Pump = StartCoroutine(PumpShots());
        if (!_shots.Pump) return;
    }
    shot.Due = engine::Time::time() + delay;
    // PumpShots compares this with its own frame, so even a delay of 0 fires in a later frame.
    shot.Frame = engine::Time::frameCount();
    // Earliest last; among equal times the first ordered nearest the end, so it fires first.
    auto& pending = _shots.Pending;
    // Finds the first entry not later than the new one. With 5.3, 5.2, 5.1 queued, a new 5.2 goes
    // in ahead of the old 5.2, which stays nearer the end and fires first.
    auto at = std::lower_bound(pending.begin(), pending.end(), shot.Due,
                               [](const DelayedShot& s, double due) { return s.Due > due; });
    pending.insert(at, shot);
}

void CharacterShooting::ClearPendingShots() {
    _shots.Pending.clear();
}

engine::Routine CharacterShooting::PumpShots() {
    for (;;) {
        const double now = engine::Time::time();
        const int64_t frame = engine::Time::frameCount();
        auto& pending = _shots.Pending;
        // Like a timed wait, a shot never fires in the frame it was ordered in.
        while (!pending.empty() && pending.back().Due <= now && pending.back().Frame < frame) {
            // Copied and removed before firing, because FireShot may queue or clear shots, which
            // changes the vector and would leave a reference into it dangling.
            DelayedShot shot = pending.back();
            pending.pop_back();
            FireShot(shot);
        }
        co_await engine::NextFrame{};
    }
}

bool CharacterShooting::PumpRunning() const {
    // The world is tested before it is asked for its scheduler, since an emitter may outlast it
    // during shutdown.
    return _shots.Pump && engine::World::Exists() &&
           engine::World::Current().Routines().IsRunning(_shots.Pump);
}

bool CharacterShooting::OwnerIsPlayer() const {
    Character* character = CharacterParent.Get();
    return character && character->CharacterInfo.CharacterType == CharacterType::SHIP;
}

int CharacterShooting::SafeBulletAmount() {
    // An amount of 500 becomes 200 and -3 becomes 0, so loops over the result are bounded.
    return std::clamp(GetBulletAmount(), 0, MAX_BULLETS);
}

bool CharacterShooting::IsFlipped(const engine::Transform& gun) {
    // Rounding tolerates inexact scales: -0.8 counts as flipped, while -0.4 and -1.6 do not.
    return std::lround(gun.LocalScale().x) == -1;
}

void CharacterShooting::SetHomingTarget(Bullet* bullet, IngameObject* target) {
    // Accepts null so that the result of CreateBullet can be passed straight in.
    if (!bullet) return;
    if (auto* homing = dynamic_cast<FollowTargetBullet*>(bullet)) {
        // The two homing types are tried in turn, since each has its own Target field.
        homing->Target = target;
    } else if (auto* homing2 = dynamic_cast<FollowTargetBullet2*>(bullet)) {
        homing2->Target = target;
    } else if (!_warnedHoming) {
        // Remembered per emitter, so a wrongly paired template does not fill the log with a line
        // for every bullet.
        _warnedHoming = true;
        engine::Log::Warning("CharacterShooting on '{}': homing asked for, but '{}' is not a homing bullet",
                             gameObject().Name, bullet->gameObject().Name);
    }
}
