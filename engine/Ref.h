#pragma once
// Weak references: Ref<T> names a game object or component by handle. It tests false once
// the object is destroyed; nothing dangles.
#include "engine/Fields.h"
#include "engine/Object.h"

#include <type_traits>

namespace engine {

class GameObject;

class RefBase {
public:
    Handle GetHandle() const { return _handle; }
    void SetHandle(Handle h) { _handle = h; }
    Object* GetObject() const { return Object::Resolve(_handle); }

protected:
    Handle _handle;
};

template <class T> RefTarget MakeRefTarget();

template <class T> class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) _handle = p->GetHandle();
    }
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) { _handle = other.GetHandle(); }

    T* Get() const { return static_cast<T*>(Object::Resolve(_handle)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return _handle == o._handle; }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { _handle = {}; }

    static RefTarget Target() { return MakeRefTarget<T>(); }
};

} // namespace engine
