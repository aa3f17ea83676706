#include "game/script_library/library_forms.h"

#include "game/kernel/kernel_vram.h"
#include "game/support/routine.h"

namespace game::script_library {

void word_result(uint8_t* rdram, vuderu_context* ctx, uint32_t at) { set_v0(ctx, load_u32(rdram, at)); }

void value_result(uint8_t*, vuderu_context* ctx, uint32_t value) { set_v0(ctx, value); }

void word_store(uint8_t* rdram, vuderu_context* ctx, uint32_t at) { store_u32(rdram, at, arg0(ctx)); }

void count_add(uint8_t* rdram, vuderu_context* ctx, uint32_t count) {
    const int32_t n = load_s32(rdram, count) + 1;
    store_u32(rdram, count, static_cast<uint32_t>(n));
    set_v0(ctx, n < 10 ? 1 : 0);
}

void table_word_set(uint8_t* rdram, vuderu_context* ctx, uint32_t table) {
    store_u32(rdram, table + 4 * arg0(ctx), arg1(ctx));
    set_v0(ctx, 1);
}

void state_restart(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t state) {
    call(rdram, ctx, ::game::vram::object_set_state, load_u32(rdram, object), state);
}

}  // namespace game::script_library
