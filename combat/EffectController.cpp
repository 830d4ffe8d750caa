#include "combat/EffectController.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "match/PlayController.h"

SKYVANE_REGISTER_COMPONENT(EffectController);
