#pragma once
// The regen item: an ItemObject of type REGEN, kept as its own component for the templates.
#include "combat/ItemObject.h"

class RegenItem : public ItemObject {
    SKYVANE_COMPONENT(RegenItem)
};
