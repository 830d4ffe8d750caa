/*
 * Only registers the component; its one field is visited in the header.
 */
#include "combat/EffectController.h"

#include "combat/MatchContext.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

SKYVANE_REGISTER_COMPONENT(EffectController);
