#include "rsp/rsp_state.h"

uint8_t rsp_dmem[kRspDmemSize];
uint16_t rsp_reciprocal_table[512];
uint16_t rsp_inverse_sqrt_table[512];

namespace {

// The smallest r with r * r >= v.
uint64_t ceil_sqrt(uint64_t v) {
    uint64_t r = 0;
    for (uint64_t bit = uint64_t{1} << 31; bit != 0; bit >>= 1)
        if ((r + bit) * (r + bit) <= v) r += bit;  // r = floor(sqrt(v))
    return r * r == v ? r : r + 1;
}

}  // namespace

void rsp_fill_constant_tables() {
    rsp_reciprocal_table[0] = 0xFFFF;
    for (uint64_t i = 1; i < 512; ++i)
        rsp_reciprocal_table[i] = static_cast<uint16_t>(((uint64_t{1} << 34) / (512 + i) + 1) >> 8);

    // Entry i: the smallest b >= 2^17 with a * (b + 1)^2 >= 2^44, halved, where
    // a = (512 + i) >> (i mod 2).
    constexpr uint64_t kTarget = uint64_t{1} << 44;
    for (uint64_t i = 0; i < 512; ++i) {
        const uint64_t a = (512 + i) >> (i % 2);
        const uint64_t b_plus_1 = ceil_sqrt((kTarget + a - 1) / a);
        uint64_t b = b_plus_1 - 1;
        if (b < (uint64_t{1} << 17)) b = uint64_t{1} << 17;
        rsp_inverse_sqrt_table[i] = static_cast<uint16_t>(b >> 1);
    }
}
