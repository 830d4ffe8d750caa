/*
 * Fires and draws a beam weapon with two separate rays. MakeAShot casts one per volley from the
 * weapon itself and deals the damage; Update casts another from the start object while the owner
 * shoots, only to find where the drawn beam ends. Each may pass through small enemies, by rules
 * that differ between the two. Both refill the same hit list, so results of one must not be kept
 * across the other.
 */
#include "combat/LaserShooting.h"

#include "combat/BeamLine.h"
#include "combat/Character.h"
#include "combat/IngameObject.h"
#include "combat/MainPart.h"
#include "combat/TuNDPool.h"
#include "data/Preference.h"
#include "engine/Collider2D.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/LineRenderer.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"

SKYVANE_REGISTER_COMPONENT(LaserShooting);

namespace {
bool IsSmallEnemy(const IngameObject* target) {
    // Null and anything that is not a Character give false, which the callers treat as something
    // that stops the beam.
    auto* character = dynamic_cast<const Character*>(target);
    return character && character->CharacterInfo.CharacterType == CharacterType::ENEMY_SMALL;
}
} // namespace

void LaserShooting::Visit(engine::FieldVisitor& v) {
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

float LaserShooting::BeamWidth() {
    // Each bullet adds half of IncreaseSize: with BeginSize 0.2, IncreaseSize 0.1 and 4 bullets
    // the width is 0.2 + 4 * 0.5 * 0.1 = 0.4.
    return BeginSize + static_cast<float>(GetBulletAmount()) * 0.5f * IncreaseSize;
}

void LaserShooting::ApplyWidth() {
    if (engine::LineRenderer* line = LineRenderer.Get()) line->SetWidth(BeamWidth());
}

bool LaserShooting::IsWeakWing() const {
    const MainPart* part = WeaponParent.Get();
    // Only the wing ship with the id PIERCING_WING can be weak; other parts give false, so their
    // volleys pierce small enemies. Without a saved entry it counts as below the needed level.
    if (!part || part->PartInfo.PartType != PartType::SUB || part->PartInfo.Id != PIERCING_WING) return false;
    const Part* saved = Preference::Instance().DataGame.PlayerProfile.GetTinyInfo(PIERCING_WING);
    return !saved || saved->Level < PIERCING_WING_LEVEL;
}

void LaserShooting::Setup(MainPart* weaponParent, Character* characterParent) {
    CharacterShooting::Setup(weaponParent, characterParent);
    ApplyWidth();
}

void LaserShooting::MakeAShot(engine::Transform* /*gun*/, int /*indexGun*/) {
    ApplyWidth();
    MainPart* part = WeaponParent.Get();
    Character* owner = CharacterParent.Get();
    if (!part || !owner) return;
    // The beam is a single ray, so the bullet amount multiplies its damage: 10 with 3 bullets hits
    // for 30.
    const float damage = part->GetDamage() * static_cast<float>(GetBulletAmount());
    const bool stopAtFirst = IsWeakWing();
    const glm::vec3 origin = transform().Position();
    engine::Physics2D::RaycastAll(glm::vec2(origin), glm::vec2(transform().Up()), VOLLEY_RANGE,
                                  engine::Layers::Mask("Enemy"), _hits);
    // Nearest first. The hit list is ours: what a hit does (a death, a new enemy) cannot change it.
    for (const engine::RaycastHit2D& hit : _hits) {
        IngameObject* target = hit.Collider ? hit.Collider->GetComponent<IngameObject>() : nullptr;
        if (!target) continue;
        if (const engine::GameObject* effect = EffectHit.Get()) {
            // The spark hangs on the owner's parent, so it does not move along with the owner.
            if (engine::GameObject* spark = TuNDPool::Spawn(effect, owner->transform().Parent())) {
                const float x = origin.x + engine::Random::Range(-0.15f, 0.15f);
                spark->transform().SetPosition({x, target->transform().Position().y - 0.3f, 0.0f});
            }
        }
        // Read before the hit, which may kill the target and change what can be asked of it.
        const bool small = IsSmallEnemy(target);
        target->OnHit(damage, false);
        // With small, small, big, small in a row, the first three are hit and the last is spared.
        // A weak wing hits just the first.
        if (!small || stopAtFirst) break;
    }
}

void LaserShooting::ShowEnds(bool show) {
    if (engine::GameObject* hit = LaserHit.Get()) hit->SetActive(show);
    if (engine::GameObject* start = LaserStart.Get()) start->SetActive(show);
}

void LaserShooting::Update() {
    CharacterShooting::Update();
    if (!GetGameObject() || gameObject().IsDestroying()) return;
    engine::LineRenderer* line = LineRenderer.Get();
    Character* owner = CharacterParent.Get();
    if (!owner || !owner->IsShoot) {
        ShowEnds(false);
        if (line) line->SetEnabled(false);
        return;
    }
    ShowEnds(true);
    engine::GameObject* start = LaserStart.Get();
    engine::GameObject* end = LaserHit.Get();
    if (!start || !end) return;
    // Back to full length each time, or the beam would stay at the last hit after the target has
    // gone.
    end->transform().SetLocalPosition({0.0f, DRAW_RANGE, 0.0f});
    // The beam ends on the first thing that stops it: for the main gun the first craft bigger
    // than a small one, for a wing (which may pierce with its volleys) the first thing it meets.
    const MainPart* part = WeaponParent.Get();
    const bool throughSmall = part && part->PartInfo.PartType == PartType::MAIN && !IsWeakWing();
    engine::Physics2D::RaycastAll(glm::vec2(start->transform().Position()), glm::vec2(transform().Up()),
                                  DRAW_RANGE, engine::Layers::Mask("Enemy"), _hits);
    for (const engine::RaycastHit2D& hit : _hits) {
        if (throughSmall && IsSmallEnemy(hit.Collider->GetComponent<IngameObject>())) continue;
        end->transform().SetPosition({hit.Point.x, hit.Point.y, end->transform().Position().z});
        break;
    }
    if (line) {
        line->SetEnabled(true);
        BeamLine::Draw(line, start, end, _textureLengthScale, _textureScrollSpeed);
    }
}
