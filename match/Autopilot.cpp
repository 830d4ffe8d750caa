#include "match/Autopilot.h"

Autopilot::Plan Autopilot::Choose(glm::vec2 fighter, glm::vec2, glm::vec2, const std::vector<Threat>&,
                                  const std::vector<Lure>&, const float*, float) {
    return {fighter, 0};
}
void Autopilot::BeginFrame(engine::World&) {}
