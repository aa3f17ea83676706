#pragma once
// Calls the module's frame handlers make of other routines, with the game's
// registers: `random_number`, the angle sine and cosine (result in f0), the
// moving-object spawner (floats in f12, f14, a2, a3 and the stack), and the
// first parts an object owns (0 where it has fewer).
#include <bit>
#include <cstdint>

#include "game/records/kernel_records.h"
#include "game/scene_module/module_records.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/scene_module.h"
#include "game/vram/state.h"

namespace game::scene_module {

inline int32_t rn(uint8_t* rdram, vuderu_context* ctx, uint32_t n) {
    return static_cast<int32_t>(call(rdram, ctx, ::game::vram::random_number, n));
}
inline float angle_sin_of(uint8_t* rdram, vuderu_context* ctx, int32_t a) {
    call(rdram, ctx, ::game::vram::angle_sin, static_cast<uint32_t>(a));
    return ctx->f0.fl;
}
inline float angle_cos_of(uint8_t* rdram, vuderu_context* ctx, int32_t a) {
    call(rdram, ctx, ::game::vram::angle_cos, static_cast<uint32_t>(a));
    return ctx->f0.fl;
}
inline void spawn_moving(uint8_t* rdram, vuderu_context* ctx, float x, float y, float z, float vx, float vy, float vz,
                         uint32_t type) {
    ctx->f12.fl = x;
    ctx->f14.fl = y;
    call_args(rdram, ctx, vram::spawn_moving_object_class4,
              {arg0(ctx), arg1(ctx), f32_bits(z), f32_bits(vx), f32_bits(vy), f32_bits(vz), type});
}
// The object's part `index` (0 or 1) as the gathered-part table holds it, or 0
// when the object owns fewer parts (the table then holds another object's words).
inline uint32_t own_part(uint8_t* rdram, uint32_t object, uint32_t gathered, uint32_t index) {
    uint32_t p = load_u32(rdram, object + kernel::obj::first_part);
    for (uint32_t i = 0; i < index && p != 0; ++i) p = load_u32(rdram, p + kernel::part::owner_next);
    return p == 0 ? 0 : load_u32(rdram, gathered + 4 * index);
}
inline float pos(uint8_t* rdram, uint32_t object, uint32_t axis) {
    return load_f32(rdram, object + moving::pos_x + 4 * axis);
}

}  // namespace game::scene_module
