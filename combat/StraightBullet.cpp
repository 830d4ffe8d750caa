#include "combat/StraightBullet.h"

SKYVANE_REGISTER_COMPONENT(StraightBullet);
