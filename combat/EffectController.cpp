#include "combat/EffectController.h"

#include "engine/Content.h"
#include "engine/GameObject.h"
#include "match/PlayController.h"

SKYVANE_REGISTER_COMPONENT(EffectController);
