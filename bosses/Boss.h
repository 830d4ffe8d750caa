#pragma once
// A boss: an enemy whose weapon parts hang on one skeleton-animated body. The base gives every
// boss the same mechanics; a concrete boss only adds its choreography (which parts are hidden or
// shielded at first, when the guns open fire, which part deaths reveal which further parts).
//
// - Every frame each part k+1 (or its wreck once it fell) is pinned to the bone of the slot
//   named GunsSlotName[k]; part 0 is never pinned. A name that matches no slot, or a body
//   without a skeleton, leaves the part at its authored place (logged once).
// - The boss also dies when every part with hit points has fallen (CheckDie), besides running
//   out of its own hit points; every damaging hit on a part may drop an item (TakeDamage2).
// - Its death is a fixed sequence of 20 small explosions over 3.45 to 5.45 s of game time, a
//   last blast of big ones over the whole field, then the ordinary enemy removal (which may win
//   the stage).
//
// Bad choreography input: a step that names a part index the template does not have is logged
// with the boss and the index and skipped. A hidden part only keeps the boss from dying by parts
// while some step is still able to reveal it (Promise / OnPartDeath), so a reveal that can never
// happen does not leave an unkillable boss.
#include "combat/Enemy.h"
#include "engine/AssetRef.h"
#include "engine/Content.h" // loads AssetRef<GameObject> templates
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <functional>
#include <glm/vec2.hpp>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {
class SkeletonAnimation;
class Transform;
} // namespace engine

class Boss : public Enemy {
    SKYVANE_COMPONENT(Boss)
public:
    using Enemy::OnHit;

    // Game-time lengths of the death sequence.
    static constexpr int DEATH_EXPLOSIONS = 20;
    static constexpr float DEATH_FIRST_WAIT = 0.3f;
    static constexpr float DEATH_TINT_TIME = 0.1f;
    static constexpr float DEATH_GAP_MIN = 0.05f;
    static constexpr float DEATH_GAP_MAX = 0.15f;
    static constexpr float DEATH_LAST_WAIT = 0.15f;
    static constexpr float APPEAR_TIME = 0.3f;
    static constexpr int FINAL_BLASTS = 12; // big explosions (DestructionVFX) at the very end
    static constexpr float FIELD_HALF_WIDTH = 3.3f;
    static constexpr float FIELD_HALF_HEIGHT = 6.0f;
    static constexpr const char* DEATH_SOUND = "Audios/Effect/explosion_boss";

    std::vector<std::string> GunsSlotName;                    // entry k: the slot of part k+1
    std::vector<int> GunsSlot;                                // slot index per name, -1 when missing
    engine::AssetRef<engine::GameObject> ExploEffect;         // the death sequence's small explosion
    engine::Ref<engine::SkeletonAnimation> SkeletonAnimation; // the body; may be absent
    glm::vec2 Size{5.0f, 4.0f};                               // where the death explosions scatter

    void CheckDie() override;
    void TakeDamage2(float damage) override;
    void Destruction() override;
    void Start() override;
    void DropCoin() override;

    // Reveals part `id`: activates it, grows it in and restarts its gun.
    void AppearMainPart(int id);
    // The grow-in: scale to (1, 1, 1) over APPEAR_TIME.
    static void ScaleMainPart(engine::Transform& mp);

    // The part at `id`, or null (logged with the boss and index, naming `what`) when the
    // template has no such part or it is gone.
    MainPart* Part(int id, const char* what);
    bool IsPartDead(int id) const;
    bool AllPartsDead(std::initializer_list<int> ids) const;

    // Choreography vocabulary.
    // Deactivates the parts and scales them to zero (AppearMainPart grows them back).
    void HidePart(int id);
    void HidePartsFrom(int first);
    // Enables or disables a part's collider (a part without one cannot be hit).
    void SetPartHittable(int id, bool hittable);
    void ResetPartGun(int id);
    // Marks hidden parts as revealed by a step that will certainly run (the opening).
    void Promise(std::initializer_list<int> ids);
    // Runs `then` while part `trigger` is being destroyed; the hidden parts in `reveals` count for
    // the death by parts only when the trigger exists. Skipped (logged) without that part.
    void OnPartDeath(int trigger, std::initializer_list<int> reveals, std::function<void()> then);
    // Sets the body animation on track 0, looping.
    void SetBodyAnimation(const char* name);

    // True while the death sequence runs.
    bool IsDying() const { return IsDead && _dying; }

    void LateUpdate() override;
    void Visit(engine::FieldVisitor& v) override;

protected:
    // Pins every part (or its wreck) to its slot.
    void PinParts();
    engine::Routine _Destruction();
    void FinalBlast();
    // A routine that waits `seconds` of game time and then runs `then`.
    engine::Routine After(float seconds, std::function<void()> then);

private:
    bool Counts(int id) const;

    std::vector<engine::Ref<engine::GameObject>> _wrecks; // DeadBody of part k+1
    std::vector<bool> _promised;                          // by MainParts index
    bool _dying = false;
};
