#pragma once
// The monotonic clock the input library stamps player slots with, in nanoseconds.

#include <chrono>
#include <cstdint>

namespace vuderuinput {

inline int64_t clock_now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace vuderuinput
