// The field's angle and point routines: angles moved part of the way or a step
// toward another, two angles within a limit, a point outside the field's
// bounds, the per-level table's value, the projectile search at a moving
// object's type offset, and the player launched when it touches a sphere.
#include "game/collision/camera.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/records/game_state.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::field {

namespace {
constexpr int32_t kTurn = 0x2000, kHalfTurn = 0x1000;
constexpr uint32_t kLevelTable = 0x802174D4;  // rows of three floats, one per level
constexpr uint32_t kTypeTable = 0x80217434;   // a word per moving-object type: its type record or 0
constexpr uint32_t kPlayerLaunch = 0x8037BB4C;  // code file 56

int32_t masked(uint32_t angle) { return static_cast<int32_t>(angle & (kTurn - 1)); }
}  // namespace

// a0 angle, a1 target angle, a2 fraction (bits): v0 the angle moved that part
// of the way toward the target along the shorter direction, 8192 units a turn;
// at exactly half a turn it goes the long way round the other side.
void angle_lerp(uint8_t*, vuderu_context* ctx) {
    const int32_t a = masked(arg0(ctx)), b = masked(arg1(ctx));
    const float t = std::bit_cast<float>(arg2(ctx));
    const float from = static_cast<float>(a);
    const int32_t d = a < b ? b - a : a - b;
    const int32_t sign = a < b ? 1 : -1;  // the direction of the near way
    float r;
    if (d < kHalfTurn) r = from + static_cast<float>(sign) * (t * static_cast<float>(d));
    else r = from - static_cast<float>(sign) * (t * static_cast<float>(kTurn - d));
    set_v0(ctx, static_cast<uint32_t>(mips::trunc_w(r)) & (kTurn - 1));
}

// a0 angle, a1 target, a2 step (signed low half): one step along the shorter
// direction, or the target once the plain difference of the masked angles is
// below the step (so a step across 0 passes it once, then snaps).
void angle_step_toward(uint8_t*, vuderu_context* ctx) {
    const int32_t a = masked(arg0(ctx)), b = masked(arg1(ctx));
    const int32_t s = static_cast<int16_t>(arg2(ctx));
    const int32_t d = static_cast<int16_t>(a < b ? b - a : a - b);
    const int32_t toward = a < b ? 1 : -1;
    const int32_t candidate = d < kHalfTurn ? a + toward * s : a - toward * s;
    if (d < s) return set_v0(ctx, static_cast<uint32_t>(static_cast<int16_t>(b)));
    set_v0(ctx, static_cast<uint32_t>(candidate) & (kTurn - 1));
}

// a0, a1 angles, a2 limit (signed low half): v0 1 when the shorter distance
// between them is at most the limit.
void angle_within(uint8_t*, vuderu_context* ctx) {
    const int32_t a = masked(arg0(ctx)), b = masked(arg1(ctx));
    const int32_t c = static_cast<int16_t>(arg2(ctx));
    const int32_t d = a < b ? b - a : a - b;
    set_v0(ctx, d < kHalfTurn ? (d <= c ? 1 : 0) : (d >= kTurn - c ? 1 : 0));
}

// f12 x, f14 y, a2 z (bits): v0 1 when a coordinate lies outside -1000..1000.
void point_out_of_bounds(uint8_t*, vuderu_context* ctx) {
    const float p[] = {ctx->f12.fl, ctx->f14.fl, std::bit_cast<float>(arg2(ctx))};
    for (const float v : p)
        if (v < -1000.0f || v > 1000.0f) return set_v0(ctx, 1);
    set_v0(ctx, 0);
}

// a0 row: f0 the row's float for the current level byte (no bound, as the game).
void level_table_value(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t row = arg0(ctx) & 0xFFFF, level = load_u8(rdram, gs::at(gs::level));
    set_f0(ctx, load_f32(rdram, kLevelTable + 12 * row + 4 * level));
}

// a0 moving object: v0 the first tracked projectile near the object's type
// offset point (turned by its heading), or 0. A type without a record is
// reported once and finds nothing.
void object_offset_point(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t heading = static_cast<uint32_t>(load_s16(rdram, object + 0xA2));
    const uint32_t record = load_u32(rdram, kTypeTable + 4 * load_u8(rdram, object + 0x91));
    if (!present_or_skip(record, "object_offset_point", vram::object_offset_point, "moving-object type record", 0x14))
        return set_v0(ctx, 0);
    const float s = camera::sin_of(rdram, ctx, heading), c = camera::cos_of(rdram, ctx, heading);
    const float ox = load_f32(rdram, record + 4), oy = load_f32(rdram, record + 8), oz = load_f32(rdram, record + 12);
    ctx->f12.fl = load_f32(rdram, object + 0x94) + (c * ox + s * oz);
    ctx->f14.fl = load_f32(rdram, object + 0x98) + oy;
    const float z = load_f32(rdram, object + 0x9C) + (c * oz - s * ox);
    call(rdram, ctx, vram::field_projectile_find_near, arg0(ctx), arg1(ctx), camera::bits(z), load_u32(rdram, record + 0x10));
}

// f12, f14, a2 point, a3 radius; arg5 angle, arg6 vertical, arg7 speed, arg8
// value: when the player touches the sphere, `player_launch` with those four
// and v0 1; else v0 0.
void player_launch_on_contact(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t angle = static_cast<uint32_t>(static_cast<int16_t>(stack_arg(rdram, ctx, 4)));
    const uint32_t vertical = stack_arg(rdram, ctx, 5), speed = stack_arg(rdram, ctx, 6);
    const uint32_t value = static_cast<uint32_t>(static_cast<int16_t>(stack_arg(rdram, ctx, 7)));
    if (call(rdram, ctx, field_control::vram::player_contact_test) == 0) return set_v0(ctx, 0);
    call(rdram, ctx, kPlayerLaunch, angle, vertical, speed, value);
    set_v0(ctx, 1);
}

}  // namespace game::field
