#pragma once
// Base of everything a weak reference can point at (game objects and components).
// Each live object holds a slot in one table; a handle is the slot's index and the
// generation it had, so a handle to a destroyed object finds nothing.
#include <cstddef>
#include <cstdint>

namespace engine {

struct Handle {
    uint32_t Index = 0;
    uint32_t Generation = 0; // 0: the null handle
    bool operator==(const Handle&) const = default;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    Handle GetHandle() const { return _handle; }
    // The object a handle names, or null once it is gone.
    static Object* Resolve(Handle h);
    static size_t LiveCount();

protected:
    Object();
    // A component copied by Instantiate gets a slot of its own.
    struct CopyTag {};
    Object(CopyTag);

private:
    Handle _handle;
};

} // namespace engine
