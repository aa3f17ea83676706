#pragma once
// Object routines as game code calls them, through the lookup.

#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"

namespace game {

// Makes `state` the object's running routine (object_set_state).
inline void install_state(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t state) {
    call(rdram, ctx, vram::object_set_state, object, state);
}

// `part_create`(owner, a copy of the 16-byte part template on the emulated
// stack with its priority word replaced): the part or 0.
inline uint32_t part_create_with_priority(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, uint32_t tmpl,
                                          uint32_t priority) {
    StackFrame frame(ctx, 16);
    for (uint32_t i = 0; i < 16; i += 4) store_u32(rdram, frame.addr(i), load_u32(rdram, tmpl + i));
    store_u32(rdram, frame.addr(4), priority);
    return call(rdram, ctx, vram::part_create, owner, frame.addr());
}

}  // namespace game
