/*
 * Maps layer names to numbers 0 to 31 through one table shared by the whole process; it starts
 * with seven names, Define fills it further, and an empty string marks a free slot.
 */
#include "engine/Layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, Layers::MAX_LAYERS>& Names() {
    static std::array<std::string, Layers::MAX_LAYERS> names = [] {
        std::array<std::string, Layers::MAX_LAYERS> n;
        n[0] = "Default";
        n[1] = "UI";
        n[2] = "Enemy";
        n[3] = "Player";
        n[4] = "Projectile";
        n[5] = "Item";
        n[6] = "Effect";
        return n;
    }();
    return names;
}
} // namespace

int Layers::NameToLayer(std::string_view name) {
    auto& n = Names();
    for (int i = 0; i < MAX_LAYERS; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= MAX_LAYERS) return {};
    return Names()[layer];
}

int Layers::Define(std::string_view name) {
    // A known name keeps its number, so defining it twice takes no second slot; the first new name
    // gets 7.
    if (int l = NameToLayer(name); l >= 0) return l;
    auto& n = Names();
    for (int i = 0; i < MAX_LAYERS; ++i)
        if (n[i].empty()) {
            n[i] = std::string(name);
            return i;
        }
    return -1;
}

} // namespace engine
