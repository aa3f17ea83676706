// Forms on a field's own value.
#include "game/scene_steps/field_forms.h"

#include <bit>
#include <cmath>

#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::steps {

namespace {
// Reinterprets the word's bits and converts nothing: 0x3F800000 reads as 1.0, while an integer 1
// would read as a tiny denormal.
float float_of(uint8_t* rdram, Val v) { return std::bit_cast<float>(value(rdram, v)); }
}  // namespace

bool test(uint8_t* rdram, vuderu_context*, const FieldAtLeast& t) {
    uint32_t at = 0;
    if (!reach(rdram, t.target, at)) return false;
    // 9.9 truncates to 9 and fails a limit of 10, while -0.5 truncates to 0 and passes a limit of
    // 0. A NaN reads as the largest integer and so passes.
    return mips::trunc_w(load_f32(rdram, at)) >= t.limit;
}

bool test(uint8_t* rdram, vuderu_context*, const FieldBelow& t) {
    uint32_t at = 0;
    return reach(rdram, t.target, at) && load_f32(rdram, at) < float_of(rdram, t.v);
}

void act(uint8_t* rdram, vuderu_context*, const ScaleField& a) {
    uint32_t at = 0;
    if (reach(rdram, a.target, at)) store_f32(rdram, at, load_f32(rdram, at) * float_of(rdram, a.v));
}

void act(uint8_t* rdram, vuderu_context*, const AddProduct& a) {
    uint32_t at = 0;
    if (!reach(rdram, a.target, at)) return;
    // A fused multiply-add would round once instead of twice and could differ in the last bit.
    const float product = float_of(rdram, a.v) * float_of(rdram, a.k);
    store_f32(rdram, at, load_f32(rdram, at) + product);
}

void act(uint8_t* rdram, vuderu_context*, const CopyField& a) {
    uint32_t from = 0, to = 0;
    // Both ends are reached before anything is written.
    if (!reach(rdram, a.from, from) || !reach(rdram, a.to, to)) return;
    // Words move as bits, so a float is never converted. Between narrow fields, 0xFF widens to
    // 0x00FF and 0x1234 is cut to 0x34. copy() refuses to pair a word with a narrow field, so the
    // cases need not handle that.
    switch (a.to.width) {
        case Width::f32:
        case Width::u32: store_u32(rdram, to, load_u32(rdram, from)); break;
        case Width::u16: store_u16(rdram, to, a.from.width == Width::u16 ? load_u16(rdram, from) : load_u8(rdram, from)); break;
        case Width::u8: store_u8(rdram, to, static_cast<uint8_t>(a.from.width == Width::u16 ? load_u16(rdram, from) : load_u8(rdram, from))); break;
    }
}

namespace {
template <class N>
bool compared(N a, N b, Compare cmp) {
    // Needed for ne, which C++ makes true when either side is NaN.
    if (std::isnan(a) || std::isnan(b)) return false;  // unordered
    switch (cmp) {
        case Compare::eq: return a == b;
        case Compare::ne: return a != b;
        case Compare::lt: return a < b;
        case Compare::ge: return a >= b;
        case Compare::gt: return a > b;
        case Compare::le: return a <= b;
        default: return false;
    }
}
}  // namespace

bool test(uint8_t* rdram, vuderu_context*, const FieldCompare& t) {
    uint32_t at = 0;
    if (!reach(rdram, t.target, at)) return false;
    const float f = load_f32(rdram, at);
    // The precision chosen matters: 0.1f equals a single 0.1, but widened it is slightly above the
    // double 0.1, so eq fails and gt holds.
    if (!t.v.is_double) return compared(f, float_of(rdram, t.v.single), t.cmp);
    const double d = t.v.wide.is_addr ? load_f64(rdram, static_cast<uint32_t>(t.v.wide.raw)) : std::bit_cast<double>(t.v.wide.raw);
    return compared(static_cast<double>(f), d, t.cmp);
}

void act(uint8_t* rdram, vuderu_context* ctx, const LowerFrom& a) {
    // The start is loaded again on each call, so its word must stay unchanged while the segment
    // runs. From 100 to an end of 40 the range is -60.
    const double start = static_cast<double>(load_f32(rdram, a.start_word));
    act(rdram, ctx, clock_interp(Rounding::u_double, a.divisor, a.bias, a.length, {{a.target, start, a.end - start}}));
}

}  // namespace game::steps
