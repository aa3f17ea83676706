// A count of 0..31 kept in five event flags after a base flag, the counter the
// current actor selects and its count-down, the five-flag write, and the
// actor's release routine.
#include "game/field/actor_support.h"
#include "game/records/kernel_records.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::field {

namespace {
namespace gv = ::game::vram;
namespace fv = ::game::field::vram;
constexpr uint32_t kCounterBits = 5;
}  // namespace

// a0 actor: the near flag cleared, the kind actor's release installed.
void actor_release(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    call(rdram, ctx, fv::field_near_flag_set, 0);
    call(rdram, ctx, gv::object_set_state, object, gv::release_kind_actor);
}

// a0 base id, a1 value: bit i of the value's low byte written to flag base + 1 + i
// (ids wrap at 16 bits), i = 0..4.
void event_flags_from_bits(uint8_t* rdram, vuderu_context* ctx) {
    uint32_t id = (arg0(ctx) + 1) & 0xFFFF, v = arg1(ctx) & 0xFF;
    for (uint32_t i = 0; i < kCounterBits; ++i) {
        call(rdram, ctx, (v & 1) != 0 ? gv::event_flag_set : gv::event_flag_clear, id);
        v = (v >> 1) & 0xFF;
        id = (id + 1) & 0xFFFF;
    }
}

// a0 base: v0 the count held in the flags base + 1 .. base + 5.
void event_flag_counter_read(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t base = arg0(ctx) & 0xFFFF;
    uint32_t count = 0;
    for (uint32_t i = 0; i < kCounterBits; ++i)
        if (call(rdram, ctx, gv::event_flag_test, (base + 1 + i) & 0xFFFF) != 0) count += 1u << i;
    set_v0(ctx, count);
}

// No arguments: v0 1 after counting the selected counter down by one (0 stays
// 0), 0 when no encounter is pending.
void field_flag_counter_decrement(uint8_t* rdram, vuderu_context* ctx) {
    if (call(rdram, ctx, fv::field_pending_word_test) == 0) return set_v0(ctx, 0);
    const uint32_t base = load_u16(rdram, actor_var::counter_base);
    const uint32_t n = call(rdram, ctx, fv::event_flag_counter_read, base);
    call(rdram, ctx, fv::event_flags_from_bits, base, n > 0 ? n - 1 : 0);
    set_v0(ctx, 1);
}

// a0 object: the counter named by its placement record's word +0x10.
void field_flag_counter_select(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t w = load_u32(rdram, actor::placement_of(rdram, arg0(ctx)) + placement::flag_a);
    store_u16(rdram, actor_var::counter_base, static_cast<uint16_t>(w >> 16));
    store_u8(rdram, actor_var::counter_low, static_cast<uint8_t>(w & 0xFF));
}

}  // namespace game::field
