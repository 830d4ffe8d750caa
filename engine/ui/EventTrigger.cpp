#include "engine/ui/EventTrigger.h"

#include "engine/Content.h"

namespace engine {

SKYVANE_REGISTER_COMPONENT(EventTrigger);

} // namespace engine
