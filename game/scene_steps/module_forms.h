#pragma once
// Module routines that recur across the scene modules (not steps: other
// functions of their module call them by address), one form each, their
// rows FAMILY rows of the scene's listing.
//
// The effect emitters: a spawn point, a second point 16 bytes after it that
// nothing reads, a frame counter (u32), an enable word and the f32 of the
// module's data handed to spawn_point_effect.
//   FAMILY(0x801E35DC, emitter1_tick, steps::emitter_tick, kEmitter1)
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::steps {

struct Emitter {
    uint32_t point, counter, enabled, parameter;
};

// f12, f14, a2 = x, y, z (a2 an f32 bit pattern), a3, sp+0x10, sp+0x14 = the
// second point: both points stored, the counter 0, the emitter enabled.
void emitter_set_point(uint8_t* rdram, vuderu_context* ctx, Emitter e);
// One frame: when enabled with the counter at 0, spawn_point_effect at the
// point (the parameter in a3 and sp+0x10, 36 at sp+0x14; its answer unread);
// then, enabled or not, counter + 1, back to 0 above 150 (unsigned).
void emitter_tick(uint8_t* rdram, vuderu_context* ctx, Emitter e);
// a0 into the enable word.
void emitter_enable(uint8_t* rdram, vuderu_context* ctx, Emitter e);

}  // namespace game::steps
