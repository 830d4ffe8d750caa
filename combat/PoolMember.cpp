/*
 * Only registers the component; its single field needs no further code.
 */
#include "combat/PoolMember.h"

#include "engine/ComponentRegistry.h"

SKYVANE_REGISTER_COMPONENT(PoolMember);
