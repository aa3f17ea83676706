// The field props' class and motion routines their tables name: the drop onto
// the ground, the first part kept on the prop, and the fall with gravity that
// lands on any surface but type 22 and ends outside the field's bounds. (Hiding
// the model and switching the fall on are rows of `prop_flags_set`.)
#include "game/records/game_state.h"
#include "game/shared/field_prop.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/field.h"

namespace game::field {

namespace {
namespace fp = field_prop;

constexpr uint32_t kGravity = 0x802195F8, kLandingReach = 0x80219600;  // f64
constexpr uint32_t kHitType = gs::at(gs::query_type), kHitHeight = gs::at(gs::query_contact) + 4;
constexpr uint8_t kFallThroughType = 22;

// The segment query straight down at (x, z) from height `from` to `to`: v0 1 on a hit.
bool hit_below(uint8_t* rdram, vuderu_context* ctx, float x, float from, float to, float z) {
    ctx->f12.fl = x;
    ctx->f14.fl = from;
    return call_args(rdram, ctx, ::game::vram::segment_hit_test,
                     {0, 0, f32_bits(z), f32_bits(x), f32_bits(to), f32_bits(z)}) == 1;
}

bool prop_out_of_bounds(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    ctx->f12.fl = load_f32(rdram, o + fp::x);
    ctx->f14.fl = load_f32(rdram, o + fp::y);
    return call(rdram, ctx, vram::point_out_of_bounds, 0, 0, load_u32(rdram, o + fp::z)) == 1;
}
}  // namespace

// a0 prop: put on the surface up to 1000 below it, if any.
void field_prop_drop_to_ground(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const float x = load_f32(rdram, o + fp::x), y = load_f32(rdram, o + fp::y), z = load_f32(rdram, o + fp::z);
    if (hit_below(rdram, ctx, x, y, y - 1000.0f, z)) store_f32(rdram, o + fp::y, load_f32(rdram, kHitHeight));
}

// a0 prop: its first part on its position, 1.5 higher.
void field_prop_part_follow(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t part = load_u32(rdram, o + 0x24);
    if (!present_or_skip(part, "field_prop_part_follow", vram::field_prop_part_follow, "first part", 0x34)) return;
    const uint32_t s = load_u32(rdram, part + 0x30);
    if (!present_or_skip(s, "field_prop_part_follow", vram::field_prop_part_follow, "part state", 0x10)) return;
    store_f32(rdram, s + 0x04, load_f32(rdram, o + fp::x));
    store_f32(rdram, s + 0x08, static_cast<float>(static_cast<double>(load_f32(rdram, o + fp::y)) + 1.5));
    store_f32(rdram, s + 0x0C, load_f32(rdram, o + fp::z));
}

// a0 prop: one frame of its fall while falling; outside the bounds it stands
// still, and a prop that falls out of them stops falling.
void field_prop_fall_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (prop_out_of_bounds(rdram, ctx, o)) {
        for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, o + fp::velocity + 4 * i, 0.0f);
        return;
    }
    if ((load_u16(rdram, o + fp::flags) & fp::kFalling) != 0) {
        const float v = load_f32(rdram, o + fp::fall_speed);
        store_f32(rdram, o + fp::y, load_f32(rdram, o + fp::y) + v);
        store_f32(rdram, o + fp::fall_speed, static_cast<float>(static_cast<double>(v) - load_f64(rdram, kGravity)));
        const double y = load_f32(rdram, o + fp::y), v2 = load_f32(rdram, o + fp::fall_speed);
        const float from = static_cast<float>(y - 2.0 * v2);
        const float to = static_cast<float>(y - load_f64(rdram, kLandingReach));
        if (hit_below(rdram, ctx, load_f32(rdram, o + fp::x), from, to, load_f32(rdram, o + fp::z)) &&
            load_u8(rdram, kHitType) != kFallThroughType) {
            store_f32(rdram, o + fp::y, load_f32(rdram, kHitHeight));
            store_f32(rdram, o + fp::fall_speed, 0.0f);
        }
    }
    if (prop_out_of_bounds(rdram, ctx, o)) {
        store_u16(rdram, o + fp::flags, static_cast<uint16_t>(load_u16(rdram, o + fp::flags) & ~fp::kFalling));
        store_f32(rdram, o + fp::fall_speed, 0.0f);
    }
}

}  // namespace game::field
