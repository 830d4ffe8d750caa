/*
 * Gives a boss its shared mechanics, from pinning weapon parts onto a skeleton to a timed death.
 * Start resolves slot names to indices and remembers the wrecks, and PinParts uses both on each
 * late update. Steps that act on one part go through Part, which turns a bad index into a logged
 * skip, while _promised records which hidden parts can still appear. CheckDie consults that record
 * to decide whether the parts are finished, and Destruction starts the routine that plays the
 * explosions before the ordinary removal.
 */
#include "bosses/Boss.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "combat/CharacterShooting.h"
#include "combat/FollowThePath.h"
#include "combat/MainPart.h"
#include "engine/Collider2D.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>

SKYVANE_REGISTER_COMPONENT(Boss);

namespace {
const glm::vec4 DEATH_TINT{1.0f, 0.5f, 0.5f, 1.0f};
const glm::vec4 WHITE{1.0f};
} // namespace

// GunsSlot, _wrecks and _promised are not visited because Start rebuilds them from the visited
// names and the parts.
void Boss::Visit(engine::FieldVisitor& v) {
    Enemy::Visit(v);
    v.Field("GunsSlotName", GunsSlotName);
    v.Field("ExploEffect", ExploEffect);
    v.Field("SkeletonAnimation", SkeletonAnimation);
    v.Field("Size", Size);
}

// A derived Start must call this before Promise or OnPartDeath: the assign clears earlier
// promises, and Promise drops ids beyond the size set here.
void Boss::Start() {
    Enemy::Start();
    _promised.assign(MainParts.size(), false);
    GunsSlot.assign(GunsSlotName.size(), -1);
    _wrecks.assign(GunsSlotName.size(), {});
    engine::SkeletonAnimation* body = SkeletonAnimation.Get();
    const bool skeleton = body && body->GetSkeletonData();
    if (!skeleton && !GunsSlotName.empty())
        engine::Log::Error("boss {}: no skeleton on the body, its parts stay where the template puts them",
                           gameObject().Name);
    for (size_t k = 0; k < GunsSlotName.size(); ++k) {
        // The wreck is remembered now because the part's reference may be null by the time
        // PinParts needs it.
        if (k + 1 < MainParts.size())
            if (MainPart* p = MainParts[k + 1].Get()) _wrecks[k] = p->DeadBody;
        if (!skeleton) continue;
        if (engine::Slot* slot = body->FindSlot(GunsSlotName[k]))
            GunsSlot[k] = slot->Index;
        else
            engine::Log::Error("boss {}: no slot \"{}\" for part {}, it stays where the template puts it",
                               gameObject().Name, GunsSlotName[k], k + 1);
    }
}

void Boss::LateUpdate() {
    PinParts();
}

// Slot k drives part k + 1, so the first name places part 1. An index of -1 from Start is passed
// over.
void Boss::PinParts() {
    engine::SkeletonAnimation* body = SkeletonAnimation.Get();
    if (!body) return;
    engine::Skeleton& skeleton = body->GetSkeleton();
    const size_t slots = skeleton.Slots().size();
    for (size_t k = 0; k < GunsSlot.size(); ++k) {
        const int s = GunsSlot[k];
        if (s < 0 || static_cast<size_t>(s) >= slots) continue;
        const glm::vec3 at = body->WorldPosition(skeleton.Slots()[s]);
        MainPart* p = k + 1 < MainParts.size() ? MainParts[k + 1].Get() : nullptr;
        engine::GameObject* target = nullptr;
        if (p && !p->IsDead)
            target = p->GetGameObject();
        else if (k < _wrecks.size())
            target = _wrecks[k].Get(); // null once the wreck went: nothing to pin this frame
        if (!target) continue;
        engine::Transform& t = target->transform();
        // Only x and y follow the bone; keeping the target's own z preserves its depth.
        t.SetPosition({at.x, at.y, t.Position().z});
    }
}

// --- Hits and death --------------------------------------------------------------------------

void Boss::TakeDamage2(float damage) {
    Character::TakeDamage2(damage); // nothing while immortal; the roll below still happens
    const int roll = engine::Random::Range(0, 100);
    // The comparison is strict, so a drop rate of 0 yields nothing even on a roll of 0.
    if (static_cast<float>(roll) < CharacterInfo.GetDamagedDropRate()) OnDropItem();
}

// The id is not range-checked here; CheckDie passes only valid indices. A part that is gone or has
// no hit points is left out of the count.
bool Boss::Counts(int id) const {
    const MainPart* p = MainParts[id].Get();
    if (!p || p->MaxHearth <= 0) return false;
    // A hidden part no step can reveal any more never keeps the boss alive.
    if (!p->gameObject().ActiveSelf() && !(static_cast<size_t>(id) < _promised.size() && _promised[id]))
        return false;
    return true;
}

// One living part that counts is enough to keep the boss alive. With part 1 dead and part 2
// hidden, the boss dies if part 2 was never promised, but fights on if it was. When no part
// counts, the loop falls through to the death.
void Boss::CheckDie() {
    if (IsDead) return;
    for (size_t i = 0; i < MainParts.size(); ++i) {
        if (!Counts(static_cast<int>(i))) continue;
        if (!MainParts[i]->IsDead) return;
    }
    CurrentHearth = 0;
    UpdateHpBar();
    DieByHit();
}

void Boss::Destruction() {
    if (IsDead) return;
    // Set before the routine starts, so a second call, or a CheckDie during the sequence, returns
    // at once.
    IsDead = true;
    IsShoot = false;
    _dying = true;
    StartCoroutine(_Destruction());
}

// The shortest run is 0.3 + 20 * (0.1 + 0.05) + 0.15 = 3.45 s, the longest 0.3 + 20 * (0.1 + 0.15)
// + 0.15 = 5.45 s. References are fetched again after each wait, since their objects may go while
// the routine is suspended.
engine::Routine Boss::_Destruction() {
    co_await engine::WaitForSeconds{DEATH_FIRST_WAIT};
    CharacterInfo.Speed = 0;
    if (FollowThePath* path = PathFollower()) path->SetEnabled(false);
    if (AudioController* audio = GameController::AudioController.Get()) audio->PlayOneShot(DEATH_SOUND);
    for (int i = 0; i < DEATH_EXPLOSIONS; ++i) {
        const glm::vec3 c = transform().Position();
        if (const engine::GameObject* effect = ExploEffect.Get()) {
            glm::vec3 at(c.x + engine::Random::Range(-Size.x / 2, Size.x / 2),
                         c.y + engine::Random::Range(-Size.y / 2, Size.y / 2), 0.0f);
            engine::Instantiate(effect, at, glm::quat(1, 0, 0, 0));
        }
        if (engine::SkeletonAnimation* body = SkeletonAnimation.Get()) body->SetColor(DEATH_TINT);
        co_await engine::WaitForSeconds{DEATH_TINT_TIME};
        if (engine::SkeletonAnimation* body = SkeletonAnimation.Get()) body->SetColor(WHITE);
        co_await engine::WaitForSeconds{engine::Random::Range(DEATH_GAP_MIN, DEATH_GAP_MAX)};
    }
    co_await engine::WaitForSeconds{DEATH_LAST_WAIT};
    FinalBlast();
    // Cleared first, so IsDying is already false while FinishDestruction runs.
    _dying = false;
    FinishDestruction();
}

void Boss::FinalBlast() {
    const engine::GameObject* blast = DestructionVFX.Get();
    if (!blast) return;
    // Spread over the whole field on a spiral out from the hull, drawn without the game's random
    // source (a death that looks bigger plays the same).
    const glm::vec3 c = transform().Position();
    // Each blast turns 2.39996 rad (about 137.5 degrees) further and lies 0.5 further out. Blast 0
    // sits 0.4 to the right of the hull at scale 2.2; blast 11 has r = 5.9, and its vertical reach
    // of up to 8.26 is clamped to the field's 6. Later blasts cycle through scales 1.3 to 1.45.
    for (int i = 0; i < FINAL_BLASTS; ++i) {
        const float r = 0.4f + 0.5f * static_cast<float>(i);
        const float a = 2.39996f * static_cast<float>(i);
        const glm::vec3 at(std::clamp(c.x + r * std::cos(a), -FIELD_HALF_WIDTH, FIELD_HALF_WIDTH),
                           std::clamp(c.y + 1.4f * r * std::sin(a), -FIELD_HALF_HEIGHT, FIELD_HALF_HEIGHT),
                           0.0f);
        if (engine::GameObject* e = engine::Instantiate(blast, at, glm::quat(1, 0, 0, 0)))
            e->transform().SetLocalScale(glm::vec3(i == 0 ? 2.2f : 1.3f + 0.05f * static_cast<float>(i % 4)));
    }
}

void Boss::DropCoin() {
    Enemy::DropCoin();
}

// --- Parts -----------------------------------------------------------------------------------

MainPart* Boss::Part(int id, const char* what) {
    if (id < 0 || static_cast<size_t>(id) >= MainParts.size()) {
        engine::Log::Error("boss {}: {}: part {} does not exist (the template has {} parts), step skipped",
                           gameObject().Name, what, id, MainParts.size());
        return nullptr;
    }
    return MainParts[id].Get(); // null once the part fell: nothing left to do
}

// Unlike Part, this treats an index outside the list as dead and logs nothing.
bool Boss::IsPartDead(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= MainParts.size()) return true;
    const MainPart* p = MainParts[id].Get();
    return !p || p->IsDead;
}

// An empty list gives true.
bool Boss::AllPartsDead(std::initializer_list<int> ids) const {
    for (int id : ids)
        if (!IsPartDead(id)) return false;
    return true;
}

// A part that fell before its reveal stays as it is. After HidePart the scale is zero, so the
// tween shows the part growing from nothing.
void Boss::AppearMainPart(int id) {
    MainPart* p = Part(id, "reveal");
    if (!p || p->IsDead) return;
    p->gameObject().SetActive(true);
    ScaleMainPart(p->transform());
    if (::CharacterShooting* gun = p->CharacterShooting.Get()) gun->ResetGun();
}

void Boss::ScaleMainPart(engine::Transform& mp) {
    engine::Tweens::Scale(mp, glm::vec3(1.0f), APPEAR_TIME);
}

// Hiding also takes the part out of the death count, unless a promise holds for it.
void Boss::HidePart(int id) {
    MainPart* p = Part(id, "hide");
    if (!p) return;
    p->gameObject().SetActive(false);
    p->transform().SetLocalScale(glm::vec3(0.0f));
}

void Boss::HidePartsFrom(int first) {
    for (int i = first; i < static_cast<int>(MainParts.size()); ++i)
        HidePart(i);
}

void Boss::SetPartHittable(int id, bool hittable) {
    MainPart* p = Part(id, hittable ? "make hittable" : "shield");
    if (!p) return;
    if (engine::Collider2D* c = p->Collider2D.Get()) c->SetEnabled(hittable);
}

void Boss::ResetPartGun(int id) {
    MainPart* p = Part(id, "restart gun");
    if (!p) return;
    if (::CharacterShooting* gun = p->CharacterShooting.Get()) gun->ResetGun();
}

// Ids out of range are ignored silently, and a promise stays in force after the part has appeared.
void Boss::Promise(std::initializer_list<int> ids) {
    for (int id : ids)
        if (id >= 0 && static_cast<size_t>(id) < _promised.size()) _promised[id] = true;
}

// The reveals are promised at registration, not when the trigger falls, so the boss cannot die by
// parts in the gap before a delayed reveal. A second registration on the same trigger replaces the
// first callback.
void Boss::OnPartDeath(int trigger, std::initializer_list<int> reveals, std::function<void()> then) {
    MainPart* p = Part(trigger, "death trigger");
    if (!p) {
        // Part has already logged an index out of range; only a valid index with an empty
        // reference still needs its message.
        if (trigger >= 0 && static_cast<size_t>(trigger) < MainParts.size())
            engine::Log::Error("boss {}: death trigger: part {} is missing from the template, step skipped",
                               gameObject().Name, trigger);
        return;
    }
    p->DeadCallBack = std::move(then);
    Promise(reveals);
}

void Boss::SetBodyAnimation(const char* name) {
    if (engine::SkeletonAnimation* body = SkeletonAnimation.Get()) body->SetAnimation(0, name, true);
}

// The callback is taken by value so that the coroutine frame owns it across the wait; a reference
// could dangle. It must not be empty, as it is called unchecked.
engine::Routine Boss::After(float seconds, std::function<void()> then) {
    co_await engine::WaitForSeconds{seconds};
    then();
}
