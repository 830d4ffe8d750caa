#pragma once
// Shakes its object (the camera rig) around its rest position: each shake jitters the local
// position by a force that dies down, while every frame the position eases back to rest.
// Shakes may overlap.
#include "engine/Component.h"
#include "engine/Routine.h"

#include <glm/vec3.hpp>

class MyShaker : public engine::Component {
    SKYVANE_COMPONENT(MyShaker)
public:
    struct Parameters {
        float Force = 1.0f;
        float Duration = 0.5f; // seconds
        float Damper = 0.98f;  // the force is multiplied by it every frame
        void Visit(engine::FieldVisitor& v) {
            v.Field("Force", Force);
            v.Field("Duration", Duration);
            v.Field("Damper", Damper);
        }
    };

    float ReturnToNormalSpeed = 8.0f;

    void Shake(float force, float duration, float damper);
    void Shake(const Parameters& parameters);
    // A rumble that changes nothing of the match (it draws nothing from the game's random
    // source and is on the camera only while frames are drawn): a wobble of `force` world
    // units dying away over `duration` seconds of unscaled time.
    void Rumble(float force, float duration);

    glm::vec3 StartPosition() const { return _startPosition; }

    void Start() override;
    void Update() override;
    void Visit(engine::FieldVisitor& v) override { v.Field("ReturnToNormalSpeed", ReturnToNormalSpeed); }

private:
    engine::Routine _Shake(float force, float duration, float damper);
    engine::Routine _Rumble(float force, float duration);

    glm::vec3 _startPosition{0.0f}; // local rest position
    bool _started = false;
};
