#pragma once
// Weak references: Ref<T> names a game object or component by handle. It tests false once
// the object is destroyed; nothing dangles.
//
// A reference is bound by pointing it at an object (which the compiler checks), by the field
// visitors that load and copy content (which check what they bind), or by BindFoundByName
// for a type the caller cannot include. Debug builds check the type again on every Get.
#include "engine/Fields.h"
#include "engine/Object.h"

#include <type_traits>
#include <typeinfo>

namespace engine {

class GameObject;
template <class T> class Ref;
template <class T> void BindFoundByName(Ref<T>& ref, const Object* found);

class RefBase {
public:
    Handle GetHandle() const { return _handle; }
    Object* GetObject() const { return Object::Resolve(_handle); }

protected:
    Handle _handle;

private:
    // Raw handles come in only through the field visitors and BindFoundByName.
    friend class FieldVisitor;
    template <class T> friend void BindFoundByName(Ref<T>& ref, const Object* found);
    void SetHandle(Handle h) { _handle = h; }
};

// A reference that names an object of another type than its own: reports both and stops.
[[noreturn]] void RefTypeMismatch(const Object& found, const std::type_info& wanted);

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

    // The object, or null once it is gone. Debug builds stop when it is not a T.
    T* Get() const;
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return _handle == o._handle; }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { _handle = {}; }

    static RefTarget Target() { return MakeRefTarget<T>(); }
};

template <class T> T* Ref<T>::Get() const {
    Object* o = Object::Resolve(_handle);
#ifndef NDEBUG
    if (o && !dynamic_cast<T*>(o)) RefTypeMismatch(*o, typeid(T));
#endif
    return static_cast<T*>(o);
}

// Binds `ref` to `found`, a component the caller picked by its type name because T lives in
// a folder it may not include (so T is incomplete here and nothing can be checked yet; Get
// checks in debug builds, where T is known). Null `found` clears the reference.
template <class T> void BindFoundByName(Ref<T>& ref, const Object* found) {
    ref.SetHandle(found ? found->GetHandle() : Handle{});
}

} // namespace engine
