#pragma once
// Change tracking for the UI layout. A canvas lays its tree out again only when something the
// layout reads has changed since its last layout: every change to a layout input raises one
// counter, and a canvas compares it (with the screen size and, in camera mode, the camera)
// against what it saw when it last laid out.
//
// Layout inputs are: the pose, parent, children, sibling order and active state of objects a
// layout has seen (see Transform::MarkLaidOut), components added, enabled, disabled or
// destroyed on them, rect transform fields, canvas group, mask and raycast-target settings.
// Objects no layout has visited (the play field's hundreds of moving sprites) never raise it.
// What a graphic draws (text, sprite, colour, fill) is read when drawing, not when laying
// out, so it is not a layout input.
#include <cstdint>

namespace engine {

class LayoutChanges {
public:
    static uint64_t Generation() { return s_generation; }
    static void Raise() { ++s_generation; }

private:
    static inline uint64_t s_generation = 1;
};

// A public field that is a layout input: reads as its value; assigning a different value
// raises the layout generation.
template <class T> class LayoutInput {
public:
    using value_type = T;
    constexpr explicit LayoutInput(T value = T{}) : _value(value) {}
    LayoutInput(const LayoutInput&) = default;
    LayoutInput& operator=(const LayoutInput& other) { return *this = other._value; }
    LayoutInput& operator=(T value) {
        if (!(value == _value)) {
            _value = value;
            LayoutChanges::Raise();
        }
        return *this;
    }
    operator T() const { return _value; }
    T Get() const { return _value; }

private:
    T _value;
};

} // namespace engine
