/*
 * Registers the Mask component, whose members are all defined in its header.
 */
#include "engine/ui/Mask.h"

#include "engine/ComponentRegistry.h"

namespace engine {

SKYVANE_REGISTER_COMPONENT(Mask);

} // namespace engine
