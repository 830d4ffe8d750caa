#pragma once
// The enabled instances of a component type in one flat list, so the field can be read without
// walking the scene (the autopilot reads the shots and rocks in the air from them). A type keeps
// one as a static, joins it in OnEnable and leaves it in OnDisable and its destructor:
//
//   static LiveSet<Bullet>& Live();   LiveSlot _live;
//   void OnEnable() override { Live().Join(this, _live); }
//   void OnDisable() override { Live().Leave(_live); }
//
// Leaving moves the last member into the hole, so the order is the order of joining only until
// the first leave. The list grows to the field's peak and then no longer allocates.
#include <cstddef>
#include <cstdint>
#include <vector>

// A member's place in its set; a copied component starts outside it.
struct LiveSlot {
    int32_t Index = -1;
    LiveSlot() = default;
    LiveSlot(const LiveSlot&) {}
    LiveSlot& operator=(const LiveSlot&) { return *this; }
};

template <class T> class LiveSet {
public:
    void Join(T* item, LiveSlot& slot) {
        if (slot.Index >= 0) return;
        slot.Index = static_cast<int32_t>(_items.size());
        _items.push_back(item);
        _slots.push_back(&slot);
    }
    void Leave(LiveSlot& slot) {
        if (slot.Index < 0) return;
        const size_t at = static_cast<size_t>(slot.Index), last = _items.size() - 1;
        _items[at] = _items[last];
        _slots[at] = _slots[last];
        _slots[at]->Index = static_cast<int32_t>(at);
        _items.pop_back();
        _slots.pop_back();
        slot.Index = -1;
    }
    const std::vector<T*>& Items() const { return _items; }

private:
    std::vector<T*> _items;
    std::vector<LiveSlot*> _slots;
};
