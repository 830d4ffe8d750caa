#pragma once
// An alternate, slower weapon attached to an emitter: volleys then alternate between the two.
// OnShoot shows this object, waits TimeDelay and TimeShoot seconds and hides it again. Base of
// the enemy laser.
#include "engine/Component.h"
#include "engine/Routine.h"

class SecondShooting : public engine::Component {
    SKYVANE_COMPONENT(SecondShooting)
public:
    float TimeShoot = 2;
    float TimeDelay = 1;

    // Called every frame of the last second before its volley.
    virtual void OnPrepare(bool /*isSound*/) {}
    virtual void OnShoot();
    virtual void OnShootDone();

    void Visit(engine::FieldVisitor& v) override {
        v.Field("TimeShoot", TimeShoot);
        v.Field("TimeDelay", TimeDelay);
    }

protected:
    engine::Routine _OnShoot();
};
