/*
 * Sweeps the field with a growing sprite that clears what touches it. Start builds one sequence
 * that grows the object, ends the clearing phase, fades the sprite and destroys the object.
 * Trigger contacts go to Clear, which works only during the growth and sorts what it met into
 * enemy, meteorite or bullet.
 */
#include "combat/ClearEnemy.h"

#include "combat/Enemy.h"
#include "combat/MainPart.h"
#include "combat/Meteorite.h"
#include "engine/Collider2D.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Sequence.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tweens.h"

#include "combat/Bullet.h"

SKYVANE_REGISTER_COMPONENT(ClearEnemy);

void ClearEnemy::Awake() {
    if (!SpriteRenderer) SpriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void ClearEnemy::Start() {
    engine::GameObject* self = GetGameObject();
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.Append(engine::Tweens::Scale(transform(), glm::vec3(MAX_SCALE, MAX_SCALE, 1.0f), GROW_TIME));
    // Placed between growth and fade, so the fading picture no longer clears anything.
    seq.AppendCallback([this] { _growing = false; });
    // Without a sprite the fade is left out and the object goes as soon as it is fully grown.
    if (engine::SpriteRenderer* sprite = SpriteRenderer.Get())
        seq.Append(engine::Tweens::To(
            *sprite, [sprite] { return sprite->Color.a; }, [sprite](float a) { sprite->Color.a = a; }, 0.0f,
            FADE_TIME));
    seq.AppendCallback([self] { engine::Destroy(self); });
    seq.SetTarget(*self);
}

void ClearEnemy::OnTriggerEnter2D(engine::Collider2D& other) {
    Clear(other);
}

void ClearEnemy::Clear(engine::Collider2D& other) {
    if (!_growing) return;
    engine::GameObject& o = other.gameObject();
    if (Enemy* enemy = o.GetComponent<Enemy>()) {
        // One more than what is left, so 40 hit points take 41. Other enemy types are left alone.
        if (!enemy->IsDead && enemy->CharacterInfo.CharacterType == CharacterType::ENEMY_SMALL)
            enemy->OnHit(enemy->CurrentHearth + 1, false);
        return;
    }
    if (Meteorite* rock = o.GetComponent<Meteorite>()) {
        if (rock->IsDead || !o.ActiveInHierarchy()) return;
        rock->EplosionEff();
        rock->Destruction();
        return;
    }
    if (Bullet* shot = o.GetComponent<Bullet>()) {
        // The player's own shots pass through, and a bullet already destroyed is not blown up
        // twice.
        if (shot->IsDestroy || !shot->IsEnemyShot()) return;
        shot->EplosionEff(&transform());
        shot->Destruction();
    }
}

void ClearEnemy::Visit(engine::FieldVisitor& v) {
    v.Field("SpriteRenderer", SpriteRenderer);
}
