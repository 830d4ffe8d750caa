#include "engine/ui/Mask.h"

#include "engine/Content.h"

namespace engine {

SKYVANE_REGISTER_COMPONENT(Mask);

} // namespace engine
