#pragma once
// An object made from the five words of an object template in RDRAM, under a
// class parent, with the main segment's class spawner (its limits apply).
#include "game/support/routine.h"
#include "game/vram/state.h"

namespace game::field {

// v0 of spawn_object_in_class(parent, the words at `tmpl`, cls): the object, or 0.
inline uint32_t spawn_in_class(uint8_t* rdram, vuderu_context* ctx, uint32_t parent, uint32_t tmpl, uint32_t cls) {
    return call_args(rdram, ctx, ::game::vram::spawn_object_in_class,
                     {parent, load_u32(rdram, tmpl), load_u32(rdram, tmpl + 4), load_u32(rdram, tmpl + 8),
                      load_u32(rdram, tmpl + 12), load_u32(rdram, tmpl + 16), cls});
}

}  // namespace game::field
