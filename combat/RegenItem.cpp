/*
 * Puts RegenItem in the component registry; its behaviour is inherited from ItemObject.
 */
#include "combat/RegenItem.h"

#include "engine/ComponentRegistry.h"

SKYVANE_REGISTER_COMPONENT(RegenItem);
