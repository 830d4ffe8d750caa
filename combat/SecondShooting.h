#pragma once
// An alternate, slower weapon attached to an emitter: volleys then alternate between the two.
// OnShoot shows this object, waits TimeDelay and TimeShoot seconds and hides it again. Base of
// the enemy laser.
//
// The wait is a deadline checked every frame rather than a routine, so a volley allocates
// nothing; like a routine it goes with a deactivation of the object.
#include "engine/Component.h"

class SecondShooting : public engine::Component {
    SKYVANE_COMPONENT(SecondShooting)
public:
    float TimeShoot = 2;
    float TimeDelay = 1;

    // Called every frame of the last second before its volley.
    virtual void OnPrepare(bool /*isSound*/) {}
    virtual void OnShoot();
    virtual void OnShootDone();

    // Hides the object once the shot's time is up (derived classes call it first).
    void Update() override;
    void OnDisable() override;
    bool IsShooting() const { return _doneAt >= 0; }

    void Visit(engine::FieldVisitor& v) override {
        v.Field("TimeShoot", TimeShoot);
        v.Field("TimeDelay", TimeDelay);
    }

private:
    double _doneAt = -1; // game time the running shot ends; -1: none
};
