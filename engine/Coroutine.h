#pragma once
// The coroutine types routines are made of, from whichever header the standard library has:
// <coroutine>, or <experimental/coroutine> where a library (the WebAssembly toolchain's) only
// ships that one; clang accepts C++20 coroutines on either.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace engine::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace engine::coro
#else
#error "no coroutine support in this standard library"
#endif
