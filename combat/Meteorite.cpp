/*
 * Runs a falling rock from levelling to its return to the pool. SetLevel refreshes health, speed
 * and clock for a new life, Update moves the rock and times it out, and contact or damage can end
 * it sooner. Those endings set IsDead and then despawn, so later contacts of the same rock are
 * ignored until SetLevel clears the flag.
 */
#include "combat/Meteorite.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "combat/MatchContext.h"
#include "combat/PrefabController.h"
#include "combat/TuNDPool.h"
#include "engine/Collider2D.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"

#include <string>

SKYVANE_REGISTER_COMPONENT(Meteorite);

namespace {
const std::string SOUND_EXPLOSION_BIG = "Audios/Effect/explosion1";
const std::string SOUND_EXPLOSION_SMALL = "Audios/Effect/explosion2";
} // namespace

// A pooled rock comes back with the state of its last fall, so health, clock and IsDead must be
// reset here. With Hp 100, IncreaseHp 20 and level 3 the rock gets 160 health.
void Meteorite::SetLevel(int level) {
    BulletSpeed = MeteoriteInfo.Speed + engine::Random::Range(0.0f, 1.5f);
    _level = level;
    IsDead = false;
    _timeLife = 0;
    CurrentHearth = MaxHearth = MeteoriteInfo.Hp + static_cast<float>(level * MeteoriteInfo.IncreaseHp);
}

float Meteorite::ContactDamage() const {
    return MeteoriteInfo.IncreaseDamage * static_cast<float>(_level) +
           static_cast<float>(MeteoriteInfo.Damage);
}

// Speed grows before the move: at speed 2, Acceleration 1 and a 0.1 s frame it becomes 2.1 and the
// rock moves 0.21 units.
void Meteorite::Update() {
    if (!gameObject().ActiveInHierarchy()) return;
    const float dt = engine::Time::deltaTime();
    BulletSpeed += MeteoriteInfo.Acceleration * dt;
    _timeLife += dt;
    if (_timeLife > TimeAlive) {
        IsDead = true;
        TuNDPool::Despawn(GetGameObject());
        return;
    }
    transform().Translate(-transform().Up() * BulletSpeed * dt);
}

// Built on the first call, so it exists before the first rock joins.
LiveSet<Meteorite>& Meteorite::Live() {
    static LiveSet<Meteorite> live;
    return live;
}

void Meteorite::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsDead) return;
    const engine::GameObject& o = other.gameObject();
    if (!o.CompareTag("Player") && !o.CompareTag("BulletproofShield")) return;
    // A tagged object without an IngameObject still shatters the rock.
    if (IngameObject* target = o.GetComponent<IngameObject>()) target->OnHit(ContactDamage(), false);
    EplosionEff();
    IsDead = true;
    TuNDPool::Despawn(GetGameObject());
}

void Meteorite::OnHit(float damage, bool isImpact) {
    (void)isImpact;
    if (damage <= 0 || !IsInsideCamera()) return;
    MatchContext* match = MatchContext::Current();
    if (!match || !match->IsPlaying()) return;
    CurrentHearth -= damage;
    // Hits on a rock that is already dead end here, so coin and drop are given once.
    if (CurrentHearth > 0 || IsDead) return;
    CurrentHearth = 0;
    EplosionEff();
    IsDead = true;
    // Coin and drop first: they appear where the rock was, before it is parked.
    if (PrefabController* prefabs = PrefabController::Instance())
        prefabs->CreateCoins(1, transform().Position(), 1, match);
    if (engine::Random::Range(0, 100) <= DROP_ROLL_MAX) OnDropItem();
    TuNDPool::Despawn(GetGameObject());
}

void Meteorite::OnHit(float damage, const engine::GameObject* effect) {
    // Read first, since the hit may despawn the rock; the effect appears even when the hit does no
    // damage.
    const glm::vec3 pos = transform().Position();
    OnHit(damage, false);
    if (effect)
        if (engine::GameObject* e = TuNDPool::Spawn(effect, nullptr)) {
            e->transform().SetPosition(pos);
            e->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
}

// Call it before Despawn: the effect takes the rock's position and parent.
void Meteorite::EplosionEff() {
    // Showers blow up many rocks at once: the explosions come from the pool.
    if (const engine::GameObject* vfx = DestructionVFX.Get())
        if (engine::GameObject* e = TuNDPool::Spawn(vfx, transform().Parent())) {
            e->transform().SetPosition(transform().Position());
            e->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
    if (AudioController* audio = GameController::AudioController.Get())
        audio->PlayOneShot(engine::Random::Range(0, 2) == 0 ? SOUND_EXPLOSION_SMALL : SOUND_EXPLOSION_BIG);
}

void Meteorite::Destruction() {
    IsDead = true;
    TuNDPool::Despawn(GetGameObject());
}

void Meteorite::Visit(engine::FieldVisitor& v) {
    IngameObject::Visit(v);
    v.Field("MeteoriteInfo", MeteoriteInfo);
    v.Field("DestructionVFX", DestructionVFX);
    v.Field("TimeAlive", TimeAlive);
    v.Field("Body", Body);
}
