#include "combat/EnemyStraightBullet.h"

SKYVANE_REGISTER_COMPONENT(EnemyStraightBullet);
