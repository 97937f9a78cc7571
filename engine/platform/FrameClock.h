#pragma once
// The clock frames are timed with: the CPU time of the calling thread, in microseconds. In the
// browser, where the game has its thread to itself and no CPU clock is offered, the monotonic clock
// (the page's high-resolution timer) stands in.
#include <ctime>

namespace vt {

inline double cpuClockMicros() {
#if defined(__EMSCRIPTEN__)
    constexpr clockid_t clock = CLOCK_MONOTONIC;
#else
    constexpr clockid_t clock = CLOCK_THREAD_CPUTIME_ID;
#endif
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

}  // namespace vt
