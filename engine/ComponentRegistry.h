#pragma once
// Component types by name, so content can create them. Kept apart from Content.h: most
// components need only the registration line, not the content reader.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class ComponentRegistry {
public:
    using Factory = Component* (*)();
    static void Register(const char* name, Factory f);
    static Component* Create(std::string_view name);
    static std::vector<std::string> Names();
};

} // namespace engine

// Registers a component type for content: SKYVANE_REGISTER_COMPONENT(PlayerMoving) in its .cpp.
#define SKYVANE_REGISTER_COMPONENT(Type)                                                                     \
    static const bool skyvane_registered_##Type = [] {                                                       \
        ::engine::ComponentRegistry::Register(#Type, []() -> ::engine::Component* { return new Type(); });   \
        return true;                                                                                         \
    }()
