/*
 * Stores a raw handle in a reference for the field visitors, and aborts with both type names in
 * readable form when a reference names the wrong type.
 */
#include "engine/Ref.h"

#include "engine/Log.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>

namespace engine {
namespace {
std::string Readable(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so std::free must release it.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
} // namespace

void FieldVisitor::BindRef(RefBase& ref, Handle h) {
    ref.SetHandle(h);
}

void RefTypeMismatch(const Object& found, const std::type_info& wanted) {
    Log::Error("a reference to {} names a {}", Readable(wanted), Readable(typeid(found)));
    std::abort();
}

} // namespace engine
