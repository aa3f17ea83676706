/*
 * Dispatches through kPartKinds with no range check of its own, so a caller tests is_part_kind
 * before either call.
 */
#include "game/kernel/part_kinds.h"

namespace game::kernel {

void call_kind_setup(uint8_t* rdram, vuderu_context* ctx, uint32_t kind, uint32_t part, uint32_t params) {
    call(rdram, ctx, kPartKinds[kind].setup, part, params);
}

void call_kind_draw(uint8_t* rdram, vuderu_context* ctx, uint32_t kind, uint32_t part) {
    call(rdram, ctx, kPartKinds[kind].draw, part);
}

}  // namespace game::kernel
