// The player's field services of code file 10: the rebound of the motion off a
// wall, the pushing surface under the player (or the decay of its motion), the
// eased approach to a point and heading, the count of busy bits that gates the
// pause, the settled-or-B test and the two game-state byte getters.
#include "game/field_player/handler_frame.h"
#include "game/field_player/player_field.h"
#include "game/records/game_state.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/field_control.h"
#include "game/vram/field_player.h"

namespace game::field_player::actions {

namespace {

constexpr uint32_t kReboundFactor = 0x80218700;  // f64
constexpr uint32_t kArrivalDistance = 0x802187A8;  // f64
constexpr uint32_t kDecayFactor = 0x802187B8;    // f64
constexpr uint32_t kPushSurfaceParams = 0x80247294;  // code file 16: fills the pushing object's record
constexpr uint8_t kReportingWall = 26, kPushingSurface = 37;
constexpr uint16_t kBusyBits = 0x0002 | 0x0004 | 0x0008 | 0x0010 | 0x0040 | 0x0200 | 0x0400 | 0x1000;

// e = a - yaw as a signed 13-bit difference (bit 12 set: negative).
int32_t heading_difference(int32_t a, int32_t yaw) {
    const int32_t e = a - yaw;
    return (e & 0x1000) != 0 ? (e | ~0x1FFF) : (e & 0xFFF);
}

// Steps 1-4 of the approach: the root moved a quarter of the way to the point d
// short of (x, z) along heading a and its yaw turned a quarter of the way to a;
// the distance that remains.
float approach_step(uint8_t* rdram, vuderu_context* ctx, uint32_t root, float x, float z, float d, uint32_t a) {
    const float tx = x - d * sin_of(rdram, ctx, a);
    const float tz = z - d * cos_of(rdram, ctx, a);
    float px = load_f32(rdram, root + 4), pz = load_f32(rdram, root + 12);
    px = static_cast<float>(px + static_cast<double>(tx - px) * 0.25);
    pz = static_cast<float>(pz + static_cast<double>(tz - pz) * 0.25);
    store_f32(rdram, root + 4, px);
    store_f32(rdram, root + 12, pz);
    const float dx = tx - px, dz = tz - pz;
    const float dist = sqrt_of(rdram, ctx, dx * dx + dz * dz);
    const int32_t yaw = load_s16(rdram, root + 0x12);
    const int32_t e = heading_difference(static_cast<int32_t>(a), yaw);
    store_u16(rdram, root + 0x12, static_cast<uint16_t>(mips::trunc_w(yaw + e * 0.25)));
    return dist;
}

struct ApproachArgs {
    float x, z, d;
    uint32_t a;
};
ApproachArgs approach_args(uint8_t* rdram, const vuderu_context* ctx) {
    return {ctx->f12.fl, std::bit_cast<float>(arg2(ctx)), std::bit_cast<float>(arg3(ctx)),
            stack_arg(rdram, ctx, 4) & 0xFFFF};
}

}  // namespace

void game_state_byte_get(uint8_t* rdram, vuderu_context* ctx, uint32_t offset) {
    set_v0(ctx, load_u8(rdram, gs::at(offset)));
}

// a0 player object: the motion mirrored off a surface the player would reach
// within three frames; a reporting wall (type 26) names its object to the field.
void player_wall_rebound(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (!present_or_skip(object, "player_wall_rebound", vram::player_wall_rebound, "player object", 0xB4)) return;
    const uint32_t root = player_root_state(rdram, "player_wall_rebound", vram::player_wall_rebound);
    if (root == 0) return;
    const Point p = root_point(rdram, root);
    const float vx = load_f32(rdram, object + 0x40), vy = load_f32(rdram, object + 0x44);
    const float vz = load_f32(rdram, object + 0x48);
    const float y = static_cast<float>(p[1] + 1.0);
    const Point to{static_cast<float>(p[0] + 3.0 * vx), y, static_cast<float>(p[2] + 3.0 * vz)};
    if (!segment_blocked(rdram, ctx, {p[0], y, p[2]}, to)) return;
    if (hit_type(rdram) == kReportingWall) {
        call(rdram, ctx, field_control::vram::field_event_word_set, load_u32(rdram, gs::at(gs::query_object)));
        return;
    }
    const Point n = hit_normal(rdram);
    const float dot = vx * n[0] + vy * n[1] + vz * n[2];
    const float ln = sqrt_of(rdram, ctx, n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    const float lv = sqrt_of(rdram, ctx, vx * vx + vy * vy + vz * vz);
    const float c = -dot / (ln * lv) * lv / ln;
    const double k = load_f64(rdram, kReboundFactor);
    const float v[3] = {vx, vy, vz};
    for (uint32_t i = 0; i < 3; ++i) {
        const float w = static_cast<float>(k * (c * n[i]));
        store_f32(rdram, object + 0x40 + 4 * i, static_cast<float>(2.0 * w + v[i]));
    }
}

// v0 1 when a pushing surface (type 37) under the player sets its motion; else
// the motion's x and z decay and v0 is 0.
void player_push_surface_step(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, 0);
    const uint32_t object = player_object(rdram, "player_push_surface_step", vram::player_push_surface_step);
    const uint32_t root = player_root_state(rdram, "player_push_surface_step", vram::player_push_surface_step);
    if (object == 0 || root == 0) return;
    const Point p = root_point(rdram, root);
    if (segment_blocked(rdram, ctx, {p[0], p[1] + 2.0f, p[2]}, {p[0], p[1] - 2.0f, p[2]}) &&
        hit_type(rdram) == kPushingSurface) {
        StackFrame frame(ctx, 0x18);
        const uint32_t record = frame.addr();
        call(rdram, ctx, kPushSurfaceParams, load_u32(rdram, gs::at(gs::query_object)), record);
        const uint32_t h = static_cast<uint16_t>(load_s16(rdram, record + 0x0C));
        const float s = load_f32(rdram, record + 0x10);
        store_f32(rdram, object + 0x40, -(s * sin_of(rdram, ctx, h)));
        store_f32(rdram, object + 0x44, 0.0f);
        store_f32(rdram, object + 0x48, -(s * cos_of(rdram, ctx, h)));
        set_v0(ctx, 1);
        return;
    }
    const double k = load_f64(rdram, kDecayFactor);
    store_f32(rdram, object + 0x40, static_cast<float>(load_f32(rdram, object + 0x40) * k));
    store_f32(rdram, object + 0x48, static_cast<float>(load_f32(rdram, object + 0x48) * k));
    set_v0(ctx, 0);
}

// f12 x, f14 y (not used), a2 z, a3 distance d, fifth argument heading a: the
// eased approach; v0 1 (and the yaw snapped to a) once the heading is within 80
// units and the distance within the data limit.
void player_approach_point(uint8_t* rdram, vuderu_context* ctx) {
    const ApproachArgs a = approach_args(rdram, ctx);
    set_v0(ctx, 0);
    const uint32_t root = player_root_state(rdram, "player_approach_point", vram::player_approach_point);
    if (root == 0) return;
    const float dist = approach_step(rdram, ctx, root, a.x, a.z, a.d, a.a);
    const int32_t e = heading_difference(static_cast<int32_t>(a.a), load_s16(rdram, root + 0x12));
    if ((e < 0 ? -e : e) < 81 && !(dist > load_f64(rdram, kArrivalDistance))) {
        store_u16(rdram, root + 0x12, static_cast<uint16_t>(a.a));
        set_v0(ctx, 1);
    }
}

// The same easing without the arrival test.
void player_approach_point_step(uint8_t* rdram, vuderu_context* ctx) {
    const ApproachArgs a = approach_args(rdram, ctx);
    const uint32_t root = player_root_state(rdram, "player_approach_point_step", vram::player_approach_point_step);
    if (root != 0) approach_step(rdram, ctx, root, a.x, a.z, a.d, a.a);
}

// v0 the number of busy bits set in player_state_flags (0 to 8).
void player_busy_bit_count(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, static_cast<uint32_t>(std::popcount(static_cast<uint16_t>(state_flags(rdram) & kBusyBits))));
}

// v0 1 when the player is settled (bit 0x20), or when bit 0x800 or 0x80 is set
// and B is newly pressed on the player's pad; else 0.
void player_settled_or_b_pressed(uint8_t* rdram, vuderu_context* ctx) {
    const uint16_t flags = state_flags(rdram);
    uint32_t result = 0;
    if ((flags & 0x0020) != 0) {
        result = 1;
    } else if ((flags & 0x0880) != 0) {
        const uint32_t object = player_object(rdram, "player_settled_or_b_pressed", vram::player_settled_or_b_pressed);
        const uint32_t pad = object != 0 ? load_u32(rdram, object + 0x68) : 0;
        if (object != 0 && present_or_skip(pad, "player_settled_or_b_pressed", vram::player_settled_or_b_pressed, "pad record", 8))
            result = (load_u16(rdram, pad + 4) & 0x4000) != 0 ? 1 : 0;
    }
    set_v0(ctx, result);
}

}  // namespace game::field_player::actions
