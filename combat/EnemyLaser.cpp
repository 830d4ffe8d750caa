/*
 * Takes a laser through its warning and its burning beam, with the state held in _appearAt and
 * _firing. OnPrepare draws a faint line with the trigger off, OnShoot switches the trigger on, and
 * LateUpdate makes the line opaque once the warning time has passed. OnShootDone and OnDisable
 * clear both states. Contacts reach Burn, which is paced by a cooldown that Update counts down.
 */
#include "combat/EnemyLaser.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "combat/BeamLine.h"
#include "combat/MainFighter.h"
#include "combat/MainPart.h"
#include "combat/Player.h"
#include "engine/Collider2D.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Time.h"

#include <algorithm>

SKYVANE_REGISTER_COMPONENT(EnemyLaser);

const std::string EnemyLaser::LASER_SOUND = "Audios/Effect/boss_laser";

namespace {
void PlayLaserSound() {
    if (::AudioController* audio = GameController::AudioController.Get())
        audio->PlayOneShot(EnemyLaser::LASER_SOUND);
}
} // namespace

void EnemyLaser::Visit(engine::FieldVisitor& v) {
    SecondShooting::Visit(v);
    v.Field("MainPart", MainPart);
    v.Field("LineRenderer", LineRenderer);
    v.Field("LaserHit", LaserHit);
    v.Field("LaserStart", LaserStart);
    v.Field("BeginSize", BeginSize);
    v.Field("ShootSize", ShootSize);
    v.Field("LaserStartEffect", LaserStartEffect);
    v.Field("_textureScrollSpeed", _textureScrollSpeed);
    v.Field("_textureLengthScale", _textureLengthScale);
    v.Field("_specialTime", _specialTime);
}

void EnemyLaser::Awake() {
    if (!MainPart) MainPart = gameObject().GetComponentInParent<::MainPart>();
}

void EnemyLaser::SetTrigger(bool enabled) {
    if (engine::Collider2D* trigger = GetComponent<engine::Collider2D>()) trigger->SetEnabled(enabled);
}

void EnemyLaser::OnPrepare(bool isSound) {
    // A warning over a laser that already burns would make it look harmless while it hurts.
    if (_firing) return;
    gameObject().SetActive(true);
    engine::LineRenderer* line = LineRenderer.Get();
    if (line) {
        BeamLine::Draw(line, LaserStart.Get(), LaserHit.Get(), _textureLengthScale, 0.0f);
        line->SetWidth(BeginSize);
        line->SetColor({1.0f, 1.0f, 1.0f, WARNING_ALPHA});
        line->SetEnabled(true);
    }
    SetTrigger(false);
    // Called every frame of the warning: the first call starts the second, the rest keep it.
    if (_appearAt < 0) {
        // A first call at 12.0 s sets 13.0 s; a call at 12.5 s changes neither that time nor the
        // sound choice.
        _appearAt = engine::Time::time() + APPEAR_TIME;
        _appearSound = isSound;
    }
}

// From here until OnShootDone or OnDisable, _firing makes OnPrepare return at once. A pending
// appear time is left alone, so LateUpdate still turns the beam opaque.
void EnemyLaser::OnShoot() {
    SetTrigger(true);
    _firing = true;
    SecondShooting::OnShoot();
}

void EnemyLaser::OnShootDone() {
    _firing = false;
    _appearAt = -1;
    SecondShooting::OnShootDone();
}

// Created on first use and shared by all lasers, which join in OnEnable and leave in OnDisable or
// the destructor.
LiveSet<EnemyLaser>& EnemyLaser::Live() {
    static LiveSet<EnemyLaser> live;
    return live;
}

void EnemyLaser::OnDisable() {
    Live().Leave(_live);
    SecondShooting::OnDisable();
    // Without this a laser hidden in mid-shot would refuse its next warning, and a leftover appear
    // time would cut that warning short.
    _firing = false;
    _appearAt = -1;
}

void EnemyLaser::Update() {
    SecondShooting::Update();
    // Checked after the base update, which may have ended the volley; a hidden laser needs neither
    // cooldown nor drawing.
    if (!GetGameObject() || !gameObject().ActiveInHierarchy()) return;
    _time = std::max(0.0f, _time - engine::Time::deltaTime());
    BeamLine::Draw(LineRenderer.Get(), LaserStart.Get(), LaserHit.Get(), _textureLengthScale,
                   _textureScrollSpeed);
}

void EnemyLaser::LateUpdate() {
    if (_appearAt < 0 || engine::Time::time() < _appearAt) return;
    // Cleared so that the change to full opacity and ShootSize happens once per warning.
    _appearAt = -1;
    if (engine::LineRenderer* line = LineRenderer.Get()) {
        line->SetColor(glm::vec4(1.0f));
        line->SetWidth(ShootSize);
    }
    if (_appearSound) PlayLaserSound();
}

void EnemyLaser::Burn(engine::Collider2D& other) {
    if (_time > 0.0f || !other.GetGameObject() || !other.gameObject().CompareTag("Player")) return;
    ::MainPart* part = MainPart.Get();
    if (!part) return;
    Player* player = Player::Instance();
    MainFighter* fighter = player ? player->MainFighter.Get() : nullptr;
    if (!fighter) fighter = other.GetComponent<MainFighter>();
    if (!fighter) return;
    // The cooldown starts only once a fighter is found, so a contact that finds none does not use
    // it up.
    _time = HIT_COOLDOWN;
    // Twice the part's damage: a part dealing 15 burns for 30, and with 0.5 s between burns that
    // is about 60 a second.
    fighter->OnHit(2.0f * part->GetDamage(), true);
}

void EnemyLaser::OnTriggerEnter2D(engine::Collider2D& other) {
    Burn(other);
}

void EnemyLaser::OnTriggerStay2D(engine::Collider2D& other) {
    Burn(other);
}
