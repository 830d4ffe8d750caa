#include "combat/PEDestoryTimed.h"

#include "engine/Content.h"

SKYVANE_REGISTER_COMPONENT(PEDestoryTimed);
