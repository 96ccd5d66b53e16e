#pragma once

// The one place that knows where the coroutine header lives: libc++ 14 still ships it as experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace terminus::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace terminus::coro
#else
#include <experimental/coroutine>
namespace terminus::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace terminus::coro
#endif
