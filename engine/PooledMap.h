#pragma once
// An unordered map whose nodes come from a pool kept beside it (no trip to the heap for each
// node once the pool has grown), where the standard library has <memory_resource>. Where it has
// not (the WebAssembly toolchain's libc++), the same map on the ordinary heap: it behaves the
// same, only its nodes are allocated one by one.
//
//     engine::PoolResource _memory;
//     engine::PooledMap<uint64_t, Seen> _seen{&_memory};
#include <unordered_map>
#if __has_include(<memory_resource>)
#include <memory_resource>
#endif

namespace engine {

#if __has_include(<memory_resource>)
using PoolResource = std::pmr::unsynchronized_pool_resource;
template <class K, class V> using PooledMap = std::pmr::unordered_map<K, V>;
#else
struct PoolResource {};
template <class K, class V> class PooledMap : public std::unordered_map<K, V> {
public:
    explicit PooledMap(PoolResource*) {}
};
#endif

} // namespace engine
