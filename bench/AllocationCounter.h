#pragma once
// Every heap allocation of the benchmark program goes through the global operator new, which the
// game's app/AllocationCounting.cpp replaces to count the calls. Benchmarks read the count before
// and after the frames they time.
namespace bench {
long long Allocations();
}
