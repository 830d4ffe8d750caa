#pragma once
// Named physics and draw layers. Content names them; code compares numbers.
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int DEFAULT = 0;
    static constexpr int UI = 1;
    static constexpr int ENEMY = 2;
    static constexpr int MAX_LAYERS = 32;

    // -1 when the name is unknown.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Adds a layer name (or returns the existing number); -1 when all 32 are taken.
    static int Define(std::string_view name);
    static unsigned Mask(std::string_view name) {
        int l = NameToLayer(name);
        return l < 0 ? 0u : 1u << l;
    }
};

} // namespace engine
