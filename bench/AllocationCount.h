#pragma once
// Calls of the global operator new since the benchmarks started (the counting replacements live
// in CombatBench.cpp; every benchmark of the program reads the same counter).
#include <atomic>

extern std::atomic<long long> g_allocations;
