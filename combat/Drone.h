#pragma once
// The player's drone: hovers left of the fighter, fires its own guns on the fighter's booster
// and super state, fetches items or hunts the strongest enemy, may hold a bullet-proof bubble
// round the fighter, and flies off when its time is up.
#include "combat/IngameObject.h"
#include "engine/Ref.h"

#include <vector>

namespace engine {
class LineRenderer;
class Transform;
} // namespace engine
class MainFighter;
class MainPart;

class Drone : public IngameObject {
    SKYVANE_COMPONENT(Drone)
public:
    using IngameObject::OnHit;

    float Speed = 1.0f; // world units per second
    bool IsConnectPlayer = false;
    bool IsAutoFindEnemy = false;
    engine::Ref<engine::LineRenderer> LineRendererConnect1; // fighter -> drone
    engine::Ref<engine::LineRenderer> LineRendererConnect2; // drone -> fighter
    engine::Ref<engine::GameObject> Start1, Start2;         // glow points at the link's ends
    std::vector<engine::Ref<::MainPart>> MainParts;         // the drone's guns
    engine::Ref<::MainFighter> ChaPa;                       // the fighter it serves
    engine::Ref<engine::GameObject> PlayerShield;           // holds a BulletproofShield; may be absent
    int Level = 0;

    // Seconds the leave flight takes, and the height it climbs to.
    static constexpr float LEAVE_TIME = 1.5f;
    static constexpr float LEAVE_Y = 8.0f;

    void Setup(::MainFighter* fighter);
    // Hides the bubble and link, silences the guns and flies off up the screen; the object
    // goes when the flight ends.
    void Dismiss();

    engine::Transform* Target() const;
    float TimeAlive() const { return _timeAlive; }

    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    void UpdateLink(engine::LineRenderer* line, glm::vec3 from, glm::vec3 to);
    void SearchTarget();

    engine::Ref<engine::Transform> _target; // item or enemy it heads for; may be absent
    float _timeAlive = 0;
    float _timeUD = 0;
    float _textureScrollSpeed = 0.5f;
    float _textureLengthScale = 2.0f;
    bool _leaving = false;
};
