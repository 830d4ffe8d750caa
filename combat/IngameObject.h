#pragma once
// Base of everything on the play field that can be hit, can die or can drop an item:
// hit points, the dead flag and the object's own collider. The match is reached through
// MatchContext::Current(). OnHit(damage, isImpact) is the one entry point for damage.
#include "data/GameEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Collider2D;
class GameObject;
} // namespace engine

class IngameObject : public engine::Component {
public:
    engine::Ref<engine::Collider2D> Collider2D; // looked up on creation
    float CurrentHearth = 0;
    float MaxHearth = 0; // 0 until the first reset
    bool IsDead = false;
    bool IsHideOnRadar = false; // authored, not read by the combat code
    ::IngameType m_IngameType = ::IngameType::ALLIANCE;

    // The property IngameType.
    ::IngameType GetIngameType() const { return m_IngameType; }
    void SetIngameType(::IngameType type) { m_IngameType = type; }

    // Creation hook: finds this object's collider.
    void Awake() override;

    virtual void Init() {}
    virtual void Reset();
    virtual void OnHit(float damage, const glm::vec3& hitPos);
    virtual void OnHit(float damage, bool isImpact);
    // Beams pass their own hit effect (an object template, may be null).
    virtual void OnHit(float damage, const engine::GameObject* effect);
    virtual float GetCurrentHpPercentage();
    // The random item drop of a dying object (at most one item, at this object's position).
    virtual void OnDropItem();

    // Inside the visible play rectangle (the fighter's RealBorders) and active. False when
    // anything on the way is missing.
    bool IsInsideCamera() const;
    float Distance(glm::vec2 position) const;

    void Visit(engine::FieldVisitor& v) override {
        v.Field("IsHideOnRadar", IsHideOnRadar);
        v.Field("IngameType", m_IngameType);
    }

    // The branch OnDropItem takes for a roll r (0..99) given the state it looks at. Kept apart
    // from the item creation so the thresholds can be checked on their own.
    enum class DropKind { NONE, REGEN, POWER_UP, AURA, SHIP, TINY_SHIP };
    struct DropState {
        bool IsFirstTimeOpen = false;
        float FighterHpPercent = 100;
        int Booster = 0;
        bool AuraOnScreen = false;
        bool ShipOnScreen = false;
        bool TinyOnScreen = false;
        bool DroneOnScreen = false;
    };
    static DropKind ChooseDrop(int roll, const DropState& state);
};
