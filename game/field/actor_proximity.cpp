// Field objects measured against the player and the ground: the near flag, the
// height above the ground, the player near, below or far below an object,
// placement and home points, the circle and square around the placement point,
// small vector helpers and the pending word.
#include <cmath>

#include "game/field/actor_support.h"
#include "game/records/game_state.h"
#include "game/support/mips_math.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/state.h"

namespace game::field {

namespace {
namespace gv = ::game::vram;
namespace fv = ::game::field::vram;
using actor::Point;

constexpr uint16_t kWideHeight = 0x200;  // player-state bit: the taller height window

bool near_xz(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t radius) {
    return call(rdram, ctx, gv::object_near_player_xz, object, radius) != 0;
}
void raise_near_flag(uint8_t* rdram, vuderu_context* ctx) { call(rdram, ctx, fv::field_near_flag_set, 1); }

// The placement point's x and z in units, as single floats.
float placement_x(uint8_t* rdram, uint32_t object) {
    return static_cast<float>(actor::placement_units(rdram, object, placement::x));
}
float placement_z(uint8_t* rdram, uint32_t object) {
    return static_cast<float>(actor::placement_units(rdram, object, placement::z));
}
}  // namespace

void field_near_flag_set(uint8_t* rdram, vuderu_context* ctx) {
    store_u8(rdram, actor_var::field_near_flag, static_cast<uint8_t>(arg0(ctx)));
}

void field_near_flag_get(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u8(rdram, actor_var::field_near_flag) != 0 ? 1 : 0);
}

// a0 object: v0 d - 1 for the first segment down from the root position of
// length d = 0, 2, 4 ... that hits; 499 when none below 500 does.
void object_height_above_ground(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    for (int16_t d = 0; d < 500; d = static_cast<int16_t>(d + 2)) {
        const Point p = actor::root_position(rdram, object);
        ctx->f12.fl = p.x;
        ctx->f14.fl = p.y;
        const float low = p.y - static_cast<float>(d);
        if (call_args(rdram, ctx, gv::segment_hit_test, {0, 0, f32_bits(p.z), f32_bits(p.x), f32_bits(low), f32_bits(p.z)}) != 0)
            return set_v0(ctx, static_cast<uint32_t>(static_cast<int16_t>(d - 1)));
    }
    set_v0(ctx, 499);
}

// a0 object, a1 radius: v0 1 (and the near flag) when the player is within the
// radius in x/z and within 15 (25 with the wide bit) in height.
void player_near_object(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), radius = arg1(ctx);
    const float limit = (load_u16(rdram, gs::at(gs::player_state_bits)) & kWideHeight) != 0 ? 25.0f : 15.0f;
    if (!near_xz(rdram, ctx, object, radius)) return set_v0(ctx, 0);
    const float h = std::fabs(actor::player_position(rdram).y - actor::root_position(rdram, object).y);
    if (!(limit > h)) return set_v0(ctx, 0);
    raise_near_flag(rdram, ctx);
    set_v0(ctx, 1);
}

// a0 object, a1 radius: v0 1 (and the near flag) when the player is inside the
// radius and below the object by less than its height (+0x92) plus 10.
void player_below_object_near(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), radius = arg1(ctx);
    const float h = actor::root_position(rdram, object).y - actor::player_position(rdram).y;
    if (!near_xz(rdram, ctx, object, radius)) return set_v0(ctx, 0);
    const double margin = static_cast<double>(load_s16(rdram, object + 0x92)) + 10.0;
    if (!(h > 0.0f && margin > static_cast<double>(h))) return set_v0(ctx, 0);
    raise_near_flag(rdram, ctx);
    set_v0(ctx, 1);
}

// a0 object, a1 radius: v0 1 (and the near flag) when the player is outside
// the radius and below the object by less than 60.
void player_below_object_far(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), radius = arg1(ctx);
    const float h = actor::root_position(rdram, object).y - actor::player_position(rdram).y;
    if (near_xz(rdram, ctx, object, radius)) return set_v0(ctx, 0);
    if (!(h > 0.0f && 60.0 > static_cast<double>(h))) return set_v0(ctx, 0);
    raise_near_flag(rdram, ctx);
    set_v0(ctx, 1);
}

// a0 object, a1 out: the placement position in units.
void placement_point_get(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), out = arg1(ctx);
    for (uint32_t k = 0; k < 3; ++k)
        store_f32(rdram, out + 4 * k, static_cast<float>(actor::placement_units(rdram, object, placement::x + 2 * k)));
}

// a0 object: the home point +0x94/+0x96, the placement x and z in whole units.
void object_home_from_placement(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u16(rdram, object + actor_field::home_x,
              static_cast<uint16_t>(mips::trunc_w(actor::placement_units(rdram, object, placement::x))));
    store_u16(rdram, object + actor_field::home_z,
              static_cast<uint16_t>(mips::trunc_w(actor::placement_units(rdram, object, placement::z))));
}

// a0 object, a1 radius: v0 1 when the player stands within the circle around
// the placement point and less than 25 from the object's height.
void player_in_home_circle(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const float r = std::bit_cast<float>(arg1(ctx));
    const Point pl = actor::player_position(rdram);
    const float dx = pl.x - placement_x(rdram, object), dz = pl.z - placement_z(rdram, object);
    if (!(dx * dx + dz * dz < r * r)) return set_v0(ctx, 0);
    const float h = std::fabs(pl.y - actor::root_position(rdram, object).y);
    set_v0(ctx, static_cast<double>(h) < 25.0 ? 1 : 0);
}

// a0 object, a1 half side: v0 1 when the player stands within the square
// around the placement point (no height test).
void player_in_home_square(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const float half = std::bit_cast<float>(arg1(ctx));
    const Point pl = actor::player_position(rdram);
    const bool inside = std::fabs(pl.x - placement_x(rdram, object)) < half && std::fabs(pl.z - placement_z(rdram, object)) < half;
    set_v0(ctx, inside ? 1 : 0);
}

// a0 object, a1 out, a2 x, a3 z: out = (x - root x, 0, z - root z).
void object_to_point_xz(uint8_t* rdram, vuderu_context* ctx) {
    const Point p = actor::root_position(rdram, arg0(ctx));
    actor::store_point(rdram, arg1(ctx),
                       {std::bit_cast<float>(arg2(ctx)) - p.x, 0.0f, std::bit_cast<float>(arg3(ctx)) - p.z});
}

// a0 out; a1..a3 point A; stack words 5-7 point B: out = B - A.
void vec3_between(uint8_t* rdram, vuderu_context* ctx) {
    const auto f = [](uint32_t w) { return std::bit_cast<float>(w); };
    actor::store_point(rdram, arg0(ctx),
                       {f(stack_arg(rdram, ctx, 4)) - f(arg1(ctx)), f(stack_arg(rdram, ctx, 5)) - f(arg2(ctx)),
                        f(stack_arg(rdram, ctx, 6)) - f(arg3(ctx))});
}

// a0 vector: v0 the heading of its x/z part.
void vec3_heading(uint8_t* rdram, vuderu_context* ctx) {
    const Point v = actor::point_at(rdram, arg0(ctx));
    ctx->f12.fl = v.x;
    ctx->f14.fl = v.z;
    set_v0(ctx, call(rdram, ctx, gv::angle_atan2));
}

// a0 angle, a1 out: (20 sin, 0, 20 cos) of the angle.
void heading_vector_20(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t angle = static_cast<uint32_t>(static_cast<int16_t>(arg0(ctx))), out = arg1(ctx);
    call(rdram, ctx, gv::angle_sin, angle);
    const float s = ctx->f0.fl;
    call(rdram, ctx, gv::angle_cos, angle);
    const float c = ctx->f0.fl;
    actor::store_point(rdram, out, {20.0f * s, 0.0f, 20.0f * c});
}

void object_height_over_150(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_s16(rdram, arg0(ctx) + 0x92) > 150 ? 1 : 0);
}

void field_pending_word_test(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u32(rdram, actor_var::pending_word) != 0 ? 1 : 0);
}

void field_pending_word_set(uint8_t* rdram, vuderu_context* ctx) { store_u32(rdram, actor_var::pending_word, arg0(ctx)); }

}  // namespace game::field
