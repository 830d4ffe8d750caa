/*
 * Registers the EventTrigger component, whose handlers are all defined inline.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/ComponentRegistry.h"

namespace engine {

SKYVANE_REGISTER_COMPONENT(EventTrigger);

} // namespace engine
