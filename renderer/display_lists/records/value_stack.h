#pragma once
// The fixed stacks of the RSP and RDP: N entries, the top at size - 1, starting
// at size 1. A push past the limit and a pop of the last entry are ignored.
#include <array>
#include <cstdint>

namespace VE64 {

template <typename T, int32_t N = 16>
struct ValueStack {
    std::array<T, N> entries{};
    int32_t size = 1;

    T& top() { return entries[size - 1]; }
    const T& top() const { return entries[size - 1]; }
    // True when it pushed: the new top starts as a copy of the former one.
    bool push() {
        if (size >= N) return false;
        entries[size] = entries[size - 1];
        ++size;
        return true;
    }
    // True when it popped.
    bool pop() {
        if (size < 2) return false;
        --size;
        return true;
    }
};

}  // namespace VE64
