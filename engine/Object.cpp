/*
 * Gives each object a slot in one process-wide table and reuses slots after destruction. The
 * constructor takes a slot, the destructor frees it and raises its generation, and Resolve returns
 * the pointer only when the generations match.
 */
#include "engine/Object.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
    Object* Ptr = nullptr;
    uint32_t Generation = 1;
};
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1); // slot 0 stays empty so index 0 is never valid
    return slots;
}
std::vector<uint32_t>& FreeList() {
    static std::vector<uint32_t> free;
    return free;
}
size_t g_live = 0;

Handle Allocate(Object* o) {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].Ptr = o;
    ++g_live;
    return {index, slots[index].Generation};
}
} // namespace

Object::Object() : _handle(Allocate(this)) {}
Object::Object(CopyTag) : _handle(Allocate(this)) {}

Object::~Object() {
    auto& slot = Slots()[_handle.Index];
    slot.Ptr = nullptr;
    // 0 belongs to the null handle, so a wrapped counter restarts at 1. After this step a handle
    // {5, 1} no longer matches slot 5, now at 2, even once another object holds it.
    if (++slot.Generation == 0) slot.Generation = 1;
    FreeList().push_back(_handle.Index);
    --g_live;
}

Object* Object::Resolve(Handle h) {
    auto& slots = Slots();
    if (h.Index == 0 || h.Index >= slots.size()) return nullptr;
    const Slot& s = slots[h.Index];
    return s.Generation == h.Generation ? s.Ptr : nullptr;
}

size_t Object::LiveCount() {
    return g_live;
}

} // namespace engine
