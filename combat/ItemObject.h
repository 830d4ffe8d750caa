#pragma once
// An item on the play field: a coin, a power-up, a ship or wing-ship swap, an aura, a regen or
// a drone. It pops out of a dying enemy, waits up to TimeAlive seconds, and is collected by
// touching the fighter (or a drone, or drawn in by the magnet when it is a coin or power-up).
#include "combat/ItemType.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Collider2D;
class SpriteRenderer;
class Transform;
} // namespace engine
class MainFighter;

class ItemObject : public engine::Component {
    SKYVANE_COMPONENT(ItemObject)
public:
    // Units per second at which a magnet draws the item in.
    static constexpr float ABSORB_SPEED = 6.0f;

    float TimeAlive = 10;
    ::ItemType ItemType = ::ItemType::GOLD;
    int Id = 0; // ship, wing-ship or drone id of those items
    // The picture; coins find the first one among their children (inactive ones too).
    engine::Ref<engine::SpriteRenderer> SpriteRenderer;
    float Value = 0;                        // what one coin piece is worth
    engine::Ref<::MainFighter> MainFighter; // found in the scene on creation

    virtual void OnCollect();

    // Pops out towards `pos` (plus a little jitter, x kept within the fighter's Borders): the
    // item starts at scale 0 and grows to its template scale while it moves, over 0.2 s.
    void OnStartMove(glm::vec3 pos);
    // Drawn towards `target` at ABSORB_SPEED from now on.
    void SetAbsorb(engine::Transform* target);
    // The pick-up: collider off, a 0.15 s flight to the collector, then OnCollect.
    void MoveToTarget(engine::Transform* target);
    bool IsInsideCamera() const;
    // Coins and power-ups: drawn by the magnet, picked up and targeted by drones.
    bool IsAutoCollect() const;
    // Leaves the match's ListItem and removes the object.
    void _OnDestroy();

    bool IsAbsorbing() const { return _absorb; }
    float TimeLife() const { return _timeLife; }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Visit(engine::FieldVisitor& v) override;

protected:
    // MainFighter, found again when the one found on creation has gone.
    ::MainFighter* Fighter();

    float _timeLife = 0;
    glm::vec2 _origilScale{1.0f, 1.0f};
    bool _absorb = false;
    engine::Ref<engine::Transform> _target;
    engine::Ref<engine::Collider2D> _collider2D;
    bool _collecting = false; // the pick-up flight has begun: one collection per item
};
