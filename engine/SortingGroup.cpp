/*
 * Keeps a count of the live sorting groups and numbers each from a rising counter. A copy is
 * counted too and takes a new number, so the destructor's decrement balances and no two groups
 * share an index.
 */
#include "engine/SortingGroup.h"

#include "engine/ComponentRegistry.h"

namespace engine {
namespace {
size_t g_groups = 0;
uint64_t g_groupSerial = 0;
} // namespace

SKYVANE_REGISTER_COMPONENT(SortingGroup);

SortingGroup::SortingGroup() : _creation(++g_groupSerial) {
    ++g_groups;
}
SortingGroup::SortingGroup(const SortingGroup& o)
    : Component(o), SortingLayerName(o.SortingLayerName), SortingOrder(o.SortingOrder),
      _creation(++g_groupSerial) {
    ++g_groups;
}
SortingGroup::~SortingGroup() {
    --g_groups;
}

void SortingGroup::Visit(FieldVisitor& v) {
    v.Field("SortingLayerName", SortingLayerName);
    v.Field("SortingOrder", SortingOrder);
}

size_t SortingGroup::Count() {
    return g_groups;
}

} // namespace engine
