// A vector of the plane split into its parts along and across a direction, by
// three inverse plane rotations (`rotate_point_2d_inverse`).
#include <bit>

#include "game/support/routine.h"
#include "game/vram/collision.h"

namespace game {

// a0 direction angle a, a1 x, a2 y (float bits); a3 and stack +0x10 receive the
// part along the direction, stack +0x14 and +0x18 the part across it.
void vector_split_by_angle(uint8_t* rdram, vuderu_context* ctx) {
    const int16_t a = static_cast<int16_t>(arg0(ctx));
    const uint32_t x = arg1(ctx), y = arg2(ctx), along_x = arg3(ctx);
    const uint32_t along_y = stack_arg(rdram, ctx, 4), across_x = stack_arg(rdram, ctx, 5),
                   across_y = stack_arg(rdram, ctx, 6);
    const int16_t b = static_cast<int16_t>(a - 2048);
    const uint32_t back = static_cast<uint32_t>(-static_cast<int32_t>(b));
    StackFrame frame(ctx, 8);
    const uint32_t u = frame.addr(0), v = frame.addr(4);
    call_args(rdram, ctx, vram::rotate_point_2d_inverse, {static_cast<uint32_t>(static_cast<int32_t>(b)), x, y, u, v});
    call_args(rdram, ctx, vram::rotate_point_2d_inverse, {back, 0, load_u32(rdram, v), along_x, along_y});
    call_args(rdram, ctx, vram::rotate_point_2d_inverse, {back, load_u32(rdram, u), 0, across_x, across_y});
}

// Returns at once.
void func_8011B510_1013CE0(uint8_t*, vuderu_context*) {}

}  // namespace game
