/*
 * Runs a timed beam from Update: a cycle timer decides whether the line is off, growing, full or
 * fading, and a separate clock spaces the strikes. The beam needs a parent part of at least
 * MIN_LEVEL and a character that is shooting. Update turns the object upright before it draws or
 * calls Strike, and Strike casts its ray along that direction. The line's enabled flag doubles as
 * the memory that a beam was lit.
 */
#include "combat/Tiny6Skill.h"

#include "combat/BeamLine.h"
#include "combat/Character.h"
#include "combat/CharacterShooting.h"
#include "combat/IngameObject.h"
#include "combat/MainPart.h"
#include "engine/Collider2D.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/LineRenderer.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"

#include <algorithm>

SKYVANE_REGISTER_COMPONENT(Tiny6Skill);

void Tiny6Skill::Awake() {
    // An authored part is kept; the search through the parents only fills an empty reference.
    if (!WeaponParent) WeaponParent = gameObject().GetComponentInParent<MainPart>();
}

bool Tiny6Skill::IsShining() const {
    engine::LineRenderer* line = LineRenderer.Get();
    return line && line->IsEnabled();
}

void Tiny6Skill::ShowEnds(bool show) {
    if (engine::GameObject* hit = LaserHit.Get()) hit->SetActive(show);
    if (engine::GameObject* start = LaserStart.Get()) start->SetActive(show);
}

void Tiny6Skill::DrawLine(float width) {
    engine::LineRenderer* line = LineRenderer.Get();
    if (!line) return;
    line->SetWidth(width);
    BeamLine::Draw(line, LaserStart.Get(), LaserHit.Get(), _textureLengthScale, _textureScrollSpeed);
}

void Tiny6Skill::Update() {
    const float dt = engine::Time::deltaTime();
    _timeFire += dt;
    // The timer runs before the level and shooting checks, so the cycle keeps advancing while the
    // beam is off.
    if (_timeFire >= CYCLE) _timeFire = 0.0f;

    engine::LineRenderer* line = LineRenderer.Get();
    MainPart* part = WeaponParent.Get();
    // Switches everything off at once, without a fade, when the part is lost or below the level.
    if (!part || part->PartLevel < MIN_LEVEL) {
        if (line) line->SetEnabled(false);
        ShowEnds(false);
        return;
    }
    Character* character = part->Character.Get();
    if (character && character->IsShoot && _timeFire >= SHINE_FROM) {
        transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); // straight up, whatever the wing's turn
        ShowEnds(true);
        if (line) line->SetEnabled(true);
        // Grows linearly and is capped at NormalWidth: with the defaults, 3.15 s into the cycle
        // gives 0.3 * 0.15 / 0.3 = 0.15.
        DrawLine(std::min(NormalWidth, NormalWidth * (_timeFire - SHINE_FROM) / FADE_TIME));
        const double now = engine::Time::time();
        if (now >= _nextFire) {
            Strike();
            float rate = part->GetFireRate();
            // Written as a negated comparison so that a NaN rate also falls back to the minimum
            // interval.
            if (!(rate >= CharacterShooting::MIN_FIRE_INTERVAL)) rate = CharacterShooting::MIN_FIRE_INTERVAL;
            // A fire interval of 1 s puts strikes 0.2 s apart, but no closer than one per frame.
            _nextFire = now + rate / STRIKES;
        }
        return;
    }
    // Fades out over FADE_TIME after the cycle wraps.
    const float width = std::min(NormalWidth, NormalWidth * (1.0f - _timeFire / FADE_TIME));
    // The width is 0.2 at 0.1 s and reaches 0 at 0.3 s. If shooting stops later in the cycle it is
    // already negative, so the line goes off at once.
    if (line) {
        if (width <= 0.0f) {
            line->SetEnabled(false);
        } else if (line->IsEnabled()) {
            // Only a line still lit is redrawn, so a beam that never shone in the last cycle
            // doesn't flash up when the timer wraps.
            transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            DrawLine(width);
        }
    }
    ShowEnds(false);
}

void Tiny6Skill::Strike() {
    MainPart* part = WeaponParent.Get();
    if (!part) return;
    const glm::vec2 origin(transform().Position());
    const glm::vec2 up(transform().Up());
    // Splits one interval's damage over its strikes: 10 damage with 3 bullets gives 6 a strike, 30
    // over five.
    const float damage = part->GetDamage() * part->GetBulletAmount() / STRIKES;
    // Fills the shared _hits buffer; each target found on the ray is hit, not just the nearest.
    engine::Physics2D::RaycastAll(origin, up, RANGE, engine::Layers::Mask("Enemy"), _hits);
    for (const engine::RaycastHit2D& hit : _hits) {
        if (!hit.Collider) continue;
        if (IngameObject* target = hit.Collider->GetComponent<IngameObject>())
            target->OnHit(damage, EffectHit.Get());
    }
}

void Tiny6Skill::Visit(engine::FieldVisitor& v) {
    v.Field("LineRenderer", LineRenderer);
    v.Field("LaserHit", LaserHit);
    v.Field("LaserStart", LaserStart);
    v.Field("EffectHit", EffectHit);
    v.Field("CharacterParent", CharacterParent);
    v.Field("WeaponParent", WeaponParent);
    v.Field("NormalWidth", NormalWidth);
    v.Field("_textureScrollSpeed", _textureScrollSpeed);
    v.Field("_textureLengthScale", _textureLengthScale);
}
