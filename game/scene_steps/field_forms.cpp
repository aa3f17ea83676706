// Forms on a field's own value.
#include "game/scene_steps/field_forms.h"

#include <bit>

#include "game/support/mips_math.h"

namespace game::steps {

namespace {
float float_of(uint8_t* rdram, Val v) { return std::bit_cast<float>(value(rdram, v)); }
}  // namespace

bool test(uint8_t* rdram, vuderu_context*, const FieldAtLeast& t) {
    uint32_t at = 0;
    if (!reach(rdram, t.target, at)) return false;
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
    const float product = float_of(rdram, a.v) * float_of(rdram, a.k);
    store_f32(rdram, at, load_f32(rdram, at) + product);
}

void act(uint8_t* rdram, vuderu_context*, const CopyField& a) {
    uint32_t at = 0;
    if (reach(rdram, a.from, at)) store_u32(rdram, a.to, load_u32(rdram, at));
}

void act(uint8_t* rdram, vuderu_context* ctx, const LowerFrom& a) {
    const double start = static_cast<double>(load_f32(rdram, a.start_word));
    act(rdram, ctx, clock_interp(Rounding::u_double, a.divisor, a.bias, a.length, {{a.target, start, a.end - start}}));
}

}  // namespace game::steps
