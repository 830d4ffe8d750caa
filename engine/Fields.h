#pragma once
// Authored fields. A component or record declares its authored fields once, in a
// `void Visit(engine::FieldVisitor& v)` member:
//
//     void Visit(engine::FieldVisitor& v) {
//         v.Field("Speed", Speed);
//         v.Field("Amounts", Amounts);
//         v.Field("Target", Target);   // Ref<T>: object path inside the template or scene
//         v.Field("Bullet", Bullet);   // AssetRef<T>: content path
//     }
//
// The same declaration loads templates, scenes and data assets from JSON, validates them,
// and lets Instantiate point references inside a copy at the copy.
#include "engine/LayoutChanges.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class RefBase;
class AssetRefBase;
struct Handle;
class FieldVisitor;

// Names of an enumeration's values by their number, for content written by name.
// Specialise with SKYVANE_ENUM_NAMES(Type, "A", "B", ...) at namespace scope.
template <class E> struct EnumNames {
    static std::span<const char* const> Get() { return {}; }
};

#define SKYVANE_ENUM_NAMES(Type, ...)                                                                        \
    template <> struct engine::EnumNames<Type> {                                                             \
        static std::span<const char* const> Get() {                                                          \
            static const char* const names[] = {__VA_ARGS__};                                                \
            return names;                                                                                    \
        }                                                                                                    \
    }

// What a Ref field may point at; lets a reader check the object it found.
struct RefTarget {
    const char* TypeName;
    // Returns the object (GameObject or component of the wanted type) on `object`, or null.
    class Object* (*Pick)(class GameObject* object);
};

template <class T>
concept VisitableRecord = requires(T& t, FieldVisitor& v) {
    t.Visit(v);
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // Every step has a do-nothing default (walk everything, read and write nothing), so a
    // visitor overrides only what it looks at.

    // A named member of the record being visited. False when the source has none (the
    // field keeps its default).
    virtual bool BeginMember(std::string_view) { return true; }
    virtual void EndMember() {}

    // Arrays: a reader sets `size`, a writer reads it. False when the value is not an array.
    virtual bool BeginArray(size_t&) { return true; }
    virtual void BeginElement(size_t) {}
    virtual void EndElement() {}
    virtual void EndArray() {}

    // Nested records. False when the value is not a record.
    virtual bool BeginRecord() { return true; }
    virtual void EndRecord() {}

    virtual void Value(bool&) {}
    virtual void Value(int&) {}
    virtual void Value(int64_t&) {}
    virtual void Value(float&) {}
    virtual void Value(double&) {}
    virtual void Value(std::string&) {}
    virtual void Value(glm::vec2&) {}
    virtual void Value(glm::vec3&) {}
    virtual void Value(glm::vec4&) {}
    virtual void EnumValue(int&, std::span<const char* const>) {}
    virtual void RefValue(RefBase&, const RefTarget&) {}
    virtual void AssetValue(AssetRefBase&) {}

    template <class T> void Field(std::string_view name, T& value);
    template <class T> void Any(T& value);

protected:
    // Points a reference at a handle: for visitors that load or copy references, having
    // checked what the handle names.
    static void BindRef(RefBase& ref, Handle h);
};

namespace fields_detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStdArray : std::false_type {};
template <class T, size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T> struct IsLayoutInput : std::false_type {};
template <class T> struct IsLayoutInput<LayoutInput<T>> : std::true_type {};
} // namespace fields_detail

template <class T> void FieldVisitor::Any(T& value) {
    if constexpr (std::is_enum_v<T>) {
        int v = static_cast<int>(value);
        EnumValue(v, EnumNames<T>::Get());
        value = static_cast<T>(v);
    } else if constexpr (std::is_base_of_v<RefBase, T>) {
        RefValue(value, T::Target());
    } else if constexpr (std::is_base_of_v<AssetRefBase, T>) {
        AssetValue(value);
    } else if constexpr (fields_detail::IsLayoutInput<T>::value) {
        typename T::value_type v = value.Get();
        Any(v);
        value = v;
    } else if constexpr (fields_detail::IsVector<T>::value) {
        size_t n = value.size();
        if (!BeginArray(n)) return;
        value.resize(n);
        for (size_t i = 0; i < n; ++i) {
            BeginElement(i);
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool b = value[i];
                Value(b);
                value[i] = b;
            } else {
                Any(value[i]);
            }
            EndElement();
        }
        EndArray();
    } else if constexpr (fields_detail::IsStdArray<T>::value) {
        size_t n = value.size();
        if (!BeginArray(n)) return;
        // A fixed array takes as many elements as it has room for.
        for (size_t i = 0; i < value.size() && i < n; ++i) {
            BeginElement(i);
            Any(value[i]);
            EndElement();
        }
        EndArray();
    } else if constexpr (VisitableRecord<T>) {
        if (!BeginRecord()) return;
        value.Visit(*this);
        EndRecord();
    } else {
        Value(value);
    }
}

template <class T> void FieldVisitor::Field(std::string_view name, T& value) {
    if (!BeginMember(name)) return;
    Any(value);
    EndMember();
}

} // namespace engine
