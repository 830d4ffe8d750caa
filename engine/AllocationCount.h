#pragma once
// Calls of the global operator new so far, where the program counts them: the game and the
// benchmarks replace operator new to count (app/AllocationCounting.cpp, bench/); elsewhere (the
// tests, whose sanitizers own the allocator) the count is -1, unknown.
namespace engine {
long long AllocationCount();
}
