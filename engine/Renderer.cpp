/*
 * Keeps the list of existing renderers and the names of the sorting layers, both shared by the
 * whole process. Constructors append to the list and the destructor takes the entry out, with
 * _index tying the two together. A layer's position in the name list is its sort value.
 */
#include "engine/Renderer.h"

#include "engine/GameObject.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> all;
    return all;
}
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}
uint64_t g_rendererSerial = 0;
} // namespace

Renderer::Renderer() : _creation(++g_rendererSerial), _index(Registry().size()) {
    Registry().push_back(this);
}

// A copy takes a fresh serial and slot; sharing the source's _index would break removal.
Renderer::Renderer(const Renderer& o)
    : Component(o), SortingLayerName(o.SortingLayerName), SortingOrder(o.SortingOrder),
      _creation(++g_rendererSerial), _index(Registry().size()) {
    Registry().push_back(this);
}

Renderer::~Renderer() {
    auto& all = Registry();
    Renderer* last = all.back();
    // The last entry fills the gap, so removal is constant time but All() loses creation order.
    all[_index] = last;
    last->_index = _index;
    all.pop_back();
}

void Renderer::Visit(FieldVisitor& v) {
    v.Field("SortingLayerName", SortingLayerName);
    v.Field("SortingOrder", SortingOrder);
}

glm::vec3 Renderer::SortPosition() const {
    return transform().Position();
}

const std::vector<Renderer*>& Renderer::All() {
    return Registry();
}

void Renderer::SetSortingLayers(const std::vector<std::string>& backToFront) {
    auto& names = LayerNames();
    names = backToFront;
    // {"Back", "Front"} becomes {"Default", "Back", "Front"}, giving "Front" the value 2.
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
}

int Renderer::SortingLayerValue(std::string_view name) {
    auto& names = LayerNames();
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) it = std::find(names.begin(), names.end(), "Default");
    return static_cast<int>(it - names.begin());
}

} // namespace engine
