#pragma once
// Marks an object made by the pool, so Despawn knows where to park it. Objects without one
// are removed outright when despawned.
#include "engine/Component.h"

class TuNDPool;

class PoolMember : public engine::Component {
    SKYVANE_COMPONENT(PoolMember)
public:
    // The pool's key (the template's handle); Despawn looks the pool up by it so a member
    // outliving its pool is simply removed.
    engine::Handle myPool;
};
