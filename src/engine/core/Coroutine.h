#pragma once
// The standard coroutine types under one name: libc++ 13, the browser build's, still has them only
// in <experimental/coroutine>, which its clang accepts in C++20 too.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
