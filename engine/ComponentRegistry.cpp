/*
 * Keeps a map from type names to factory functions, filled by the registration macro and read when
 * content names a component.
 */
#include "engine/ComponentRegistry.h"

#include <map>

namespace engine {

namespace {
// A static inside a function, so registrations that run during static initialisation find the map
// already built.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> f;
    return f;
}
} // namespace

void ComponentRegistry::Register(const char* name, Factory f) {
    Factories()[name] = f;
}

Component* ComponentRegistry::Create(std::string_view name) {
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [n, f] : Factories())
        out.push_back(n);
    return out;
}

} // namespace engine
