// The float arctangent of the display-list builder's scalar math: the angle in
// radians of (x, y) from a table of 513 first-octant angles.
#include <cmath>

#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game {

namespace {
constexpr uint32_t kOctantTable = 0x80043860;  // 513 floats: the angle of ratio i / 512
constexpr uint32_t kSteep = 0x8004C820;        // double: a quarter turn, for the steep octant
constexpr uint32_t kEqual = 0x8004C828;        // float: the angle of equal magnitudes
constexpr uint32_t kQuadrant2 = 0x8004C830, kQuadrant3 = 0x8004C838, kQuadrant4 = 0x8004C840;  // doubles

// The table index of the smaller over the larger magnitude; the unsigned
// comparison also sends the invalid conversion's result to 512.
uint32_t octant_index(float small, float large) {
    const uint32_t i = static_cast<uint32_t>(mips::trunc_w(static_cast<double>(small) * 512.0 / static_cast<double>(large)));
    return i > 512 ? 512 : i;
}
}  // namespace

// f12 y, f14 x: f0 the angle of (x, y) in radians.
void float_atan2(uint8_t* rdram, vuderu_context* ctx) {
    const float y = ctx->f12.fl, x = ctx->f14.fl;
    const float ay = std::fabs(y), ax = std::fabs(x);
    float r;
    if (ax > ay) r = load_f32(rdram, kOctantTable + 4 * octant_index(ay, ax));
    else if (ay > ax)
        r = static_cast<float>(load_f64(rdram, kSteep) -
                               static_cast<double>(load_f32(rdram, kOctantTable + 4 * octant_index(ax, ay))));
    else r = load_f32(rdram, kEqual);
    if (x < 0.0f && !(y < 0.0f)) r = static_cast<float>(load_f64(rdram, kQuadrant2) - static_cast<double>(r));
    else if (x < 0.0f) r = static_cast<float>(load_f64(rdram, kQuadrant3) + static_cast<double>(r));
    else if (y < 0.0f) r = static_cast<float>(load_f64(rdram, kQuadrant4) - static_cast<double>(r));
    set_f0(ctx, r);
}

}  // namespace game
