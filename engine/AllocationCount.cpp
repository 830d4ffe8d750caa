#include "engine/AllocationCount.h"

namespace engine {

// A program that counts its allocations defines this again; the linker takes its definition.
__attribute__((weak)) long long AllocationCount() {
    return -1;
}

} // namespace engine
