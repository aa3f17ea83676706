// The player's space and contact tests on the collision queries: room to stand
// (level floor, walls ahead, behind and to the sides), which of three body
// points a point reaches, and a point or an object dropped onto the ground.
#include "game/collision/camera_probes.h"
#include "game/field_control/field_control.h"
#include "game/field_control/field_records.h"
#include "game/records/game_state.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/field_control.h"

namespace game::field_control {

namespace {

using camera::bits;

// Where the last query left its normal, its hit point and its resolved point.
constexpr uint32_t kHitNormal = gs::at(gs::query_normal);    // 0x801BBF4C
constexpr uint32_t kHitPoint = gs::at(gs::query_resolved);   // 0x801BBF64
constexpr uint32_t kResolved = gs::at(gs::query_contact);    // 0x801BBF70

// The player's root part state record (position +0x4.., heading +0x12), or 0
// after the one report of a missing player or root part.
uint32_t player_state_record(uint8_t* rdram, const char* routine, uint32_t vram) {
    const uint32_t player = load_u32(rdram, gs::at(gs::player_object));
    if (!present_or_skip(player, routine, vram, "player object", 0x64)) return 0;
    return player_root_record(rdram, routine, vram);
}

bool blocked(uint8_t* rdram, vuderu_context* ctx, const Vec& from, const Vec& to) {
    return camera::segment_query(rdram, ctx, vram::field_segment_blocked, from, to) != 0;
}

float distance(uint8_t* rdram, vuderu_context* ctx, const Vec& a, const Vec& b) {
    call_args(rdram, ctx, game::vram::contact_point_distance, {bits(a[0]), bits(a[1]), bits(a[2]), bits(b[0]), bits(b[1]), bits(b[2])});
    return ctx->f0.fl;
}

// Two segments from `at`, along +v and -v: both hit and their resolved points
// no further apart than h.
struct Pair {
    bool both;
    float apart;
};
Pair opposite_walls(uint8_t* rdram, vuderu_context* ctx, const Vec& at, float vx, float vz) {
    const bool a = blocked(rdram, ctx, at, {at[0] + vx, at[1], at[2] + vz});
    const Vec ra = camera::load_vec(rdram, kResolved);
    const bool b = blocked(rdram, ctx, at, {at[0] - vx, at[1], at[2] - vz});
    const Vec rb = camera::load_vec(rdram, kResolved);
    if (!a || !b) return {false, 0.0f};
    return {true, distance(rdram, ctx, ra, rb)};
}

}  // namespace

// v0 1 when the player stands on level ground with room ahead, behind and to the sides.
void player_has_room(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = player_state_record(rdram, "player_has_room", 0x801C7B18);
    if (s == 0) return set_v0(ctx, 0);
    const uint32_t player = load_u32(rdram, gs::at(gs::player_object));
    const Vec at = camera::load_vec(rdram, s + 4);
    const uint32_t heading = load_u16(rdram, s + 0x12);
    const float h = static_cast<float>(load_u8(rdram, player + 0x4D)), w = static_cast<float>(load_u8(rdram, player + 0x4C));
    const float above = static_cast<float>(static_cast<double>(at[1]) + 2.0);
    const float below = static_cast<float>(static_cast<double>(at[1]) - 5.0);
    if (!blocked(rdram, ctx, {at[0], above, at[2]}, {at[0], below, at[2]})) return set_v0(ctx, 0);
    if (load_f32(rdram, kHitNormal) != 0.0f || load_f32(rdram, kHitNormal + 8) != 0.0f) return set_v0(ctx, 0);
    const float yh = static_cast<float>(static_cast<double>(at[1]) + static_cast<double>(h) * 0.0625 +
                                        static_cast<int8_t>(load_u8(rdram, player + 0x4F)));
    const Vec mid{at[0], yh, at[2]};
    const float fx = h * camera::sin_of(rdram, ctx, heading), fz = h * camera::cos_of(rdram, ctx, heading);
    const Pair ends = opposite_walls(rdram, ctx, mid, fx, fz);
    if (ends.both && h >= ends.apart) return set_v0(ctx, 0);
    const uint32_t side = static_cast<uint16_t>(heading + 0x800);
    const float sx = static_cast<float>(static_cast<double>(w * camera::sin_of(rdram, ctx, side)) * 1.5);
    const float sz = static_cast<float>(static_cast<double>(w * camera::cos_of(rdram, ctx, side)) * 1.5);
    const Pair sides = opposite_walls(rdram, ctx, mid, sx, sz);
    set_v0(ctx, !sides.both || h < sides.apart ? 1 : 0);
}

// f12, f14, a2 start; a3, +0x10, +0x14 pointers to the end: on a hit (1) the
// end becomes the hit point. v0 the segment test's result.
void segment_hit_snap(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t px = arg3(ctx), py = stack_arg(rdram, ctx, 4), pz = stack_arg(rdram, ctx, 5);
    const Vec from{ctx->f12.fl, ctx->f14.fl, camera::from_bits(arg2(ctx))};
    const uint32_t r = camera::segment_query(rdram, ctx, game::vram::segment_hit_test, from,
                                             {load_f32(rdram, px), load_f32(rdram, py), load_f32(rdram, pz)});
    if (r == 1) {
        const Vec hit = camera::load_vec(rdram, kHitPoint);
        store_f32(rdram, px, hit[0]);
        store_f32(rdram, py, hit[1]);
        store_f32(rdram, pz, hit[2]);
    }
    set_v0(ctx, r);
}

// a0 object: its first part 20 units lower, then onto the ground met between
// 20 above and 20 below its old place.
void object_snap_to_ground(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "object_snap_to_ground";
    const uint32_t part = load_u32(rdram, arg0(ctx) + 0x24);
    if (!present_or_skip(part, kName, 0x801C8060, "first part", 0x30)) return;
    const uint32_t s = load_u32(rdram, part + 0x2C);
    if (!present_or_skip(s, kName, 0x801C8060, "part state record", 0x10)) return;
    const float y = static_cast<float>(static_cast<double>(load_f32(rdram, s + 8)) - 20.0);
    store_f32(rdram, s + 8, y);
    ctx->f12.fl = load_f32(rdram, s + 4);
    ctx->f14.fl = static_cast<float>(static_cast<double>(y) + 40.0);
    call_args(rdram, ctx, vram::segment_hit_snap, {arg0(ctx), arg1(ctx), load_u32(rdram, s + 12), s + 4, s + 8, s + 12});
}

// f12 x, f14 y, a2 z, a3 reach (floats): v0 bit i set for each of the player's
// three body points nearer than reach + d to the point.
void player_contact_test(uint8_t* rdram, vuderu_context* ctx) {
    const Vec point{ctx->f12.fl, ctx->f14.fl, camera::from_bits(arg2(ctx))};
    const float reach = camera::from_bits(arg3(ctx));
    const uint32_t player = load_u32(rdram, gs::at(gs::player_object));
    const uint32_t state_bits = load_u16(rdram, gs::at(gs::player_state_bits));
    if (player == 0 || (state_bits & 0x3050) != 0 || load_u16(rdram, gs::at(gs::field_mode)) != 0) return set_v0(ctx, 0);
    const uint32_t s = player_state_record(rdram, "player_contact_test", 0x801C80CC);
    if (s == 0) return set_v0(ctx, 0);
    const float d = static_cast<float>(static_cast<double>(load_u8(rdram, player + 0x4D)) * 0.25);
    const Vec at = camera::load_vec(rdram, s + 4);
    const uint32_t heading = load_u16(rdram, s + 0x12);
    Vec body[3];
    if (state_bits == 0x100) {
        const float sn = camera::sin_of(rdram, ctx, heading), cs = camera::cos_of(rdram, ctx, heading);
        const float y = static_cast<float>(static_cast<double>(at[1]) + static_cast<double>(d) * 0.5);
        for (int i = 0; i < 3; ++i) body[i] = {at[0] + static_cast<float>(i - 1) * d * sn, y, at[2] + static_cast<float>(i - 1) * d * cs};
    } else {
        for (int i = 0; i < 3; ++i) body[i] = {at[0], at[1] + static_cast<float>(i + 1) * d, at[2]};
    }
    const float r = reach + d;
    uint32_t hits = 0;
    for (uint32_t i = 0; i < 3; ++i)
        if (r > distance(rdram, ctx, body[i], point)) hits |= 1u << i;
    set_v0(ctx, hits);
}

}  // namespace game::field_control
