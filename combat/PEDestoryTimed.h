#pragma once
// A marker on particle effects; their removal is timed by AutoDestroy or VisualEffect.
#include "engine/Component.h"

class PEDestoryTimed : public engine::Component {
    SKYVANE_COMPONENT(PEDestoryTimed)
};
