// 64-bit arithmetic the game's compiler calls as library routines.
#include <cmath>
#include <cstdint>
#include <limits>

#include "services/sdk_args.h"
#include "services/sdk_replacements.h"

using namespace vuderu::sdk;

namespace {

// The operands arrive as two 32-bit halves, high word first: a0 = 1 and a1 = 2 give 0x100000002.
// The right operand comes from a2 and a3 the same way.
uint64_t left(const vuderu_context* ctx) { return pair(a0(ctx), a1(ctx)); }
uint64_t right(const vuderu_context* ctx) { return pair(a2(ctx), a3(ctx)); }

}  // namespace

void __ull_div_vuderu(uint8_t*, vuderu_context* ctx) {
    const uint64_t d = right(ctx);
    // Dividing by zero is undefined on the host, so that case yields all ones without dividing.
    return_64(ctx, d == 0 ? ~uint64_t{0} : left(ctx) / d);
}

void __ll_div_vuderu(uint8_t*, vuderu_context* ctx) {
    const int64_t n = static_cast<int64_t>(left(ctx));
    const int64_t d = static_cast<int64_t>(right(ctx));
    int64_t q;
    if (d == 0) {
        // A zero divisor gives -1 whatever the sign of the dividend.
        q = -1;
    } else if (d == -1 && n == std::numeric_limits<int64_t>::min()) {
        // The quotient 2^63 does not fit in int64_t, so the dividend itself is returned.
        q = n;
    } else {
        q = n / d;
    }
    return_64(ctx, static_cast<uint64_t>(q));
}

void __ull_rem_vuderu(uint8_t*, vuderu_context* ctx) {
    const uint64_t d = right(ctx);
    // With a zero divisor the whole dividend is the remainder.
    return_64(ctx, d == 0 ? left(ctx) : left(ctx) % d);
}

// The low 64 bits of a product are the same for signed and unsigned operands, and unsigned
// overflow wraps.
void __ll_mul_vuderu(uint8_t*, vuderu_context* ctx) { return_64(ctx, left(ctx) * right(ctx)); }

// The count is the low word of the right operand; the mask keeps the host shift defined, so 64
// shifts by 0.
void __ull_rshift_vuderu(uint8_t*, vuderu_context* ctx) { return_64(ctx, left(ctx) >> (a3(ctx) & 63u)); }

void __ll_lshift_vuderu(uint8_t*, vuderu_context* ctx) { return_64(ctx, left(ctx) << (a3(ctx) & 63u)); }

void __ull_to_d_vuderu(uint8_t*, vuderu_context* ctx) { ctx->f0.d = static_cast<double>(left(ctx)); }

void __ull_to_f_vuderu(uint8_t*, vuderu_context* ctx) {
    const uint64_t v = left(ctx);
    if (static_cast<int64_t>(v) >= 0) {
        ctx->f0.fl = static_cast<float>(static_cast<int64_t>(v));
    } else {
        // The value is halved to fit int64_t, and the bit shifted out is kept in bit 0 so that
        // rounding still sees it. For 2^63 + 2^39 + 1 that bit breaks the tie upwards, and
        // doubling, which is exact, gives 2^63 + 2^40.
        const float half = static_cast<float>(static_cast<int64_t>((v >> 1) | (v & 1)));
        ctx->f0.fl = half + half;
    }
}

void __ll_to_f_vuderu(uint8_t*, vuderu_context* ctx) {
    ctx->f0.fl = static_cast<float>(static_cast<int64_t>(left(ctx)));
}

void __f_to_ll_vuderu(uint8_t*, vuderu_context* ctx) {
    const float f = ctx->f12.fl;
    // 2^63 is exact as a float; anything at or beyond it (or NaN) has no value.
    constexpr float kLimit = 9223372036854775808.0f;
    // This result stands for NaN and for values out of range; -2^63 fails the test below but gets
    // its correct value here.
    int64_t v = std::numeric_limits<int64_t>::min();
    if (!std::isnan(f) && f > -kLimit && f < kLimit) v = static_cast<int64_t>(f);
    return_64(ctx, static_cast<uint64_t>(v));
}
