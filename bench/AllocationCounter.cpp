// The benchmark program counts its heap allocations with the game's own replacement of the
// global operator new (app/AllocationCounting.cpp, compiled into this program too).
#include "AllocationCounter.h"
#include "engine/AllocationCount.h"

long long bench::Allocations() {
    return engine::AllocationCount();
}
