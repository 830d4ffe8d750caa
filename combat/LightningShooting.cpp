/*
 * Each volley picks one target, puts the beam's far end near it, draws the line and deals the
 * damage at once; the frames that follow only redraw that bolt. MakeAShot and Update share iOb,
 * the target, and _timeShot, the bolt's age: a volley that finds a target sets the age to zero and
 * Update counts it up to BOLT_TIME. With no target, or once the bolt has run out, Rest clears the
 * line and parks the far end.
 */
#include "combat/LightningShooting.h"

#include "combat/BeamLine.h"
#include "combat/Character.h"
#include "combat/IngameObject.h"
#include "combat/MainPart.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Random.h"
#include "engine/Time.h"

SKYVANE_REGISTER_COMPONENT(LightningShooting);

namespace {
// The offset is drawn separately for x and y, so a corner case lands about 0.14 away; z stays the
// target's.
glm::vec3 Jittered(const IngameObject& target) {
    const float r = LightningShooting::JITTER;
    return target.transform().Position() +
           glm::vec3(engine::Random::Range(-r, r), engine::Random::Range(-r, r), 0.0f);
}
} // namespace

void LightningShooting::Visit(engine::FieldVisitor& v) {
    CharacterShooting::Visit(v);
    v.Field("LineRenderer", LineRenderer);
    v.Field("LaserHit", LaserHit);
    v.Field("LaserStart", LaserStart);
    v.Field("EffectHit", EffectHit);
    v.Field("BeginSize", BeginSize);
    v.Field("IncreaseSize", IncreaseSize);
    v.Field("_textureScrollSpeed", _textureScrollSpeed);
    v.Field("_textureLengthScale", _textureLengthScale);
    v.Field("_specialTime", _specialTime);
}

float LightningShooting::BoltWidth() {
    // With the default sizes, four bullets give 0.3 + 4 x 0.5 x 0.2 = 0.7.
    return BeginSize + static_cast<float>(GetBulletAmount()) * 0.5f * IncreaseSize;
}

bool LightningShooting::Chains() const {
    const MainPart* part = WeaponParent.Get();
    return part && part->PartInfo.PartType == PartType::SUB && part->PartInfo.Id == CHAIN_WING &&
           part->PartLevel >= CHAIN_WING_LEVEL;
}

void LightningShooting::Rest() {
    BeamLine::Clear(LineRenderer.Get());
    // This position is local to the end's parent, unlike the world positions set for a strike.
    if (engine::GameObject* end = LaserHit.Get()) end->transform().SetLocalPosition({0.0f, REST_RANGE, 0.0f});
}

void LightningShooting::MakeAShot(engine::Transform* /*gun*/, int /*indexGun*/) {
    engine::LineRenderer* line = LineRenderer.Get();
    if (line) line->SetWidth(BoltWidth());
    IngameObject* target = FindWeakEnemy(false);
    iOb = target;
    MainPart* part = WeaponParent.Get();
    if (!target || !part) {
        Rest();
        return;
    }
    engine::GameObject* end = LaserHit.Get();
    if (end) end->transform().SetPosition(Jittered(*target));
    if (line) BeamLine::Draw(line, LaserStart.Get(), end, _textureLengthScale, _textureScrollSpeed);
    // The whole volley lands as one hit: 10 damage with 3 bullets is a single hit of 30.
    const float damage = part->GetDamage() * static_cast<float>(GetBulletAmount());
    target->OnHit(damage, false);
    _timeShot = 0.0f;
    if (Chains()) StrikeNear(*target);
}

void LightningShooting::StrikeNear(IngameObject& target) {
    MainPart* part = WeaponParent.Get();
    if (!part) return;
    const engine::GameObject* end = LaserHit.Get();
    // The arc is measured from the jittered end of the bolt, and from the target itself only when
    // there is no end object.
    const glm::vec2 at(end ? end->transform().Position() : target.transform().Position());
    const float damage = part->GetDamage() * static_cast<float>(GetBulletAmount());
    // The list is taken before anyone is hit, so a death on the way changes nothing in it.
    FindNearEnemy(at, CHAIN_RANGE, _near);
    // The first target has already taken its hit in MakeAShot. The others take the same damage,
    // undivided.
    for (IngameObject* other : _near)
        if (other != &target) other->OnHit(damage, EffectHit.Get());
}

void LightningShooting::Update() {
    CharacterShooting::Update();
    if (!GetGameObject() || gameObject().IsDestroying()) return;
    engine::LineRenderer* line = LineRenderer.Get();
    Character* owner = CharacterParent.Get();
    if (!owner || !owner->IsShoot || !BeamLine::HasPoints(line) || _timeShot >= BOLT_TIME) {
        Rest();
        return;
    }
    // The age is tested before it grows, so a bolt at 0.19 s is still drawn in a frame that takes
    // it to 0.21 s, and rests in the next.
    _timeShot += engine::Time::deltaTime();
    engine::GameObject* end = LaserHit.Get();
    // The bolt flickers about a live target and stays where it struck one that is gone.
    if (IngameObject* target = iOb.Get(); target && end) end->transform().SetPosition(Jittered(*target));
    BeamLine::Draw(line, LaserStart.Get(), end, _textureLengthScale, _textureScrollSpeed);
}
