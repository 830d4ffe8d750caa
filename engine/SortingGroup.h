#pragma once
// Makes an object and its children sort as one unit: the whole group is drawn at the place
// its own layer and order give it among the other renderers, and inside the group the
// renderers sort by their own values. Groups nest.
#include "engine/Component.h"

#include <string>

namespace engine {

class SortingGroup : public Component {
    SKYVANE_COMPONENT(SortingGroup)
public:
    SortingGroup();
    SortingGroup(const SortingGroup& other);
    ~SortingGroup() override;

    std::string SortingLayerName = "Default";
    int SortingOrder = 0;
    void Visit(FieldVisitor& v) override;

    uint64_t CreationIndex() const { return _creation; }
    // How many groups exist (the render system skips the group pass when there are none).
    static size_t Count();

private:
    uint64_t _creation = 0;
};

} // namespace engine
