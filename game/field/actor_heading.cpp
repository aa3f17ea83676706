// Field objects turned toward a point, the facing tests between an object and
// the player, the notice countdown, wander targets around the placement point
// and the falling speed.
#include <cmath>

#include "game/field/actor_support.h"
#include "game/support/mips_math.h"
#include "game/vram/field.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::field {

namespace {
namespace gv = ::game::vram;
namespace fv = ::game::field::vram;
using actor::Point;

constexpr uint32_t kFacing = 2502;


struct Heading {
    uint32_t yaw, turn;  // the root yaw (13 bits) and the turn toward the point by increasing yaw
};
// `object_heading_to_point` through the lookup, its two halfwords on the stack.
Heading heading_to(uint8_t* rdram, vuderu_context* ctx, uint32_t object, float x, float z) {
    StackFrame frame(ctx, 8);
    call_args(rdram, ctx, fv::object_heading_to_point, {object, frame.addr(0), frame.addr(2), f32_bits(x), f32_bits(z)});
    return {load_u16(rdram, frame.addr(0)), load_u16(rdram, frame.addr(2))};
}
// The angle either side of straight ahead, from a turn.
uint32_t off_ahead(uint32_t turn) { return (turn & 0x1000) == 0 ? turn & 0xFFF : actor::kTurn - (turn & (actor::kTurn - 1)); }
}  // namespace

// a0 object, a1 range: every 100th call a new wander target +0x94/+0x96 within
// the range around the placement point (two draws).
void object_wander_target_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), range = arg1(ctx) & 0xFFFF;
    const auto count = static_cast<int16_t>(load_s16(rdram, object + actor_field::wander_count) + 1);
    store_u16(rdram, object + actor_field::wander_count, static_cast<uint16_t>(count));
    if (count % 100 != 0) return;
    const double half = static_cast<double>(range) * 0.5;
    const auto draw = [&] {
        const auto r = static_cast<int32_t>(call(rdram, ctx, gv::random_number, range));
        return static_cast<int16_t>(mips::trunc_w(static_cast<double>(r) - half));
    };
    const auto target = [&](uint32_t axis, int16_t d) {
        return static_cast<uint16_t>(mips::trunc_w(actor::placement_units(rdram, object, axis) + static_cast<double>(d)));
    };
    const int16_t dx = draw();
    store_u16(rdram, object + actor_field::home_x, target(placement::x, dx));
    const int16_t dz = draw();
    store_u16(rdram, object + actor_field::home_z, target(placement::z, dz));
}

// a0 object, a1 out yaw, a2 out turn, a3 x, stack word 5 z: the root yaw and the
// turn toward the point by increasing yaw (0..8191).
void object_heading_to_point(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), yaw_out = arg1(ctx), turn_out = arg2(ctx), x = arg3(ctx);
    const uint32_t z = stack_arg(rdram, ctx, 4);
    StackFrame frame(ctx, 12);
    call(rdram, ctx, fv::object_to_point_xz, object, frame.addr(), x, z);
    const uint32_t target = call(rdram, ctx, fv::vec3_heading, frame.addr());
    const uint32_t yaw = load_u16(rdram, actor::root_state(rdram, object) + 0x12) & (actor::kTurn - 1);
    store_u16(rdram, yaw_out, static_cast<uint16_t>(yaw));
    store_u16(rdram, turn_out, static_cast<uint16_t>((target - yaw) & (actor::kTurn - 1)));
}

// a0 object, a1 step, a2 x, a3 z: the root yaw turned by a random amount below
// the step toward the point (none within 100 ahead; the draw is made anyway).
void object_turn_toward_point(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), step = arg1(ctx) & 0xFFFF;
    const Heading h = heading_to(rdram, ctx, object, std::bit_cast<float>(arg2(ctx)), std::bit_cast<float>(arg3(ctx)));
    const int32_t turn = static_cast<int16_t>(h.turn);
    const int32_t direction = turn < 100 ? 0 : turn <= 0x1000 ? 1 : -1;
    const auto r = static_cast<int32_t>(call(rdram, ctx, gv::random_number, step));
    store_u16(rdram, actor::root_state(rdram, object) + 0x12,
              static_cast<uint16_t>((static_cast<int32_t>(h.yaw) + direction * r) & (actor::kTurn - 1)));
}

// a0 object: v0 1 when the object lies within 2502 units of the player's heading.
void player_faces_object(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const Point pl = actor::player_position(rdram);
    StackFrame frame(ctx, 12);
    call(rdram, ctx, fv::object_to_point_xz, object, frame.addr(), f32_bits(pl.x), f32_bits(pl.z));
    call(rdram, ctx, gv::vec3_scale, frame.addr(), f32_bits(-1.0f));
    uint32_t a = (call(rdram, ctx, fv::vec3_heading, frame.addr()) - actor::player_yaw(rdram)) & (actor::kTurn - 1);
    if ((a & 0x1000) != 0) a = actor::kTurn - a;
    set_v0(ctx, a <= kFacing ? 1 : 0);
}

// a0 object, a1 height: v0 1 when the player lies within 2502 units of the
// object's heading and less than the height above or below it.
void object_faces_player(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), height = arg1(ctx) & 0xFF;
    const Point pl = actor::player_position(rdram);
    const Heading h = heading_to(rdram, ctx, object, pl.x, pl.z);
    if (off_ahead(h.turn) > kFacing) return set_v0(ctx, 0);
    set_v0(ctx, static_cast<float>(height) > std::fabs(pl.y - actor::root_position(rdram, object).y) ? 1 : 0);
}

// a0 object: v0 1 when the shorter way to face the player is by decreasing yaw.
void player_on_turn_side(uint8_t* rdram, vuderu_context* ctx) {
    const Point pl = actor::player_position(rdram);
    set_v0(ctx, (heading_to(rdram, ctx, arg0(ctx), pl.x, pl.z).turn >> 12) & 1);
}

// a0 object: the noticing flag +0x93 held for 60 calls after the player was last
// seen in front within 10 units of height.
void object_notice_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u8(rdram, object + actor_field::noticing, 1);
    if (call(rdram, ctx, fv::object_faces_player, object, 10) != 0) return store_u8(rdram, object + actor_field::notice, 60);
    const uint8_t left = load_u8(rdram, object + actor_field::notice);
    if (left != 0) return store_u8(rdram, object + actor_field::notice, static_cast<uint8_t>(left - 1));
    store_u8(rdram, object + actor_field::noticing, 0);
}

// a0 object: v0 1 when only the object faces the player, 2 when only the player
// faces the object, 0 when both or neither.
void object_facing_relation(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const bool c = call(rdram, ctx, fv::object_faces_player, object, 30) != 0;
    const bool d = call(rdram, ctx, fv::player_faces_object, object) != 0;
    set_v0(ctx, c && !d ? 1 : !c && d ? 2 : 0);
}

// a0 object: gravity (+0x3E / 25) taken from the vertical speed, held at -10;
// with bit 2 of +0x30 a slow fall is at least 0.5.
void object_fall_speed_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const double g = static_cast<double>(load_u8(rdram, object + actor_field::gravity)) / 25.0;
    const float v = static_cast<float>(static_cast<double>(load_f32(rdram, object + actor_field::speed_y)) - g);
    store_f32(rdram, object + actor_field::speed_y, v);
    if (-10.0f > v) return store_f32(rdram, object + actor_field::speed_y, -10.0f);
    if ((load_u32(rdram, object + 0x30) & 4) != 0 && v < 0.0f && v > -0.5f)
        store_f32(rdram, object + actor_field::speed_y, -0.5f);
}

}  // namespace game::field
