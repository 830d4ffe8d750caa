/*
 * Registers an empty component that adds no behaviour of its own.
 */
#include "combat/PEDestoryTimed.h"

#include "engine/ComponentRegistry.h"

SKYVANE_REGISTER_COMPONENT(PEDestoryTimed);
