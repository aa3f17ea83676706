// Services of the field actors: a sound made only when the camera sees the
// actor, the camera eased toward targets, the talk's start, the solid shape,
// the parts vector, and the tests and writes of the flags and mask the
// placement record names.
#include <cmath>

#include "game/field/actor_support.h"
#include "game/records/game_state.h"
#include "game/support/report_name.h"
#include "game/vram/collision.h"
#include "game/vram/field.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::field {

namespace {
namespace gv = ::game::vram;
namespace fv = ::game::field::vram;
using actor::Point;

constexpr uint32_t kSoundKeys = 0x8017D250, kSoundKeyRow = 10;
constexpr uint32_t kRdramEnd = 0x80800000;
constexpr uint32_t kEaseSite = 0x80218870, kEaseLine = 469;  // the camera request's two caller tags
constexpr uint32_t kSubMode = gs::at(gs::field_sub_mode), kMode = gs::at(gs::field_mode);
constexpr uint32_t kTalkMode = gs::at(gs::handoff_request);

uint32_t flag_of(uint8_t* rdram, uint32_t object, uint32_t offset) { return actor::placement_u16(rdram, object, offset); }
bool flag_set(uint8_t* rdram, vuderu_context* ctx, uint32_t flag) { return call(rdram, ctx, gv::event_flag_test, flag) != 0; }

// The row of the sound key table for a key: the first row with that key, the
// terminating row when none has it, row 0 when the table is empty; 0 (reported)
// when the table runs past RDRAM before its terminating row.
uint32_t sound_key_row(uint8_t* rdram, uint32_t key) {
    uint32_t row = kSoundKeys;
    if (load_u16(rdram, row) == 0) return row;
    while (load_u16(rdram, row) != key) {
        row += kSoundKeyRow;
        if (row + kSoundKeyRow > kRdramEnd) {
            game_report("%s: the sound key table has no terminating row before RDRAM's end",
                        GAME_REPORT_NAME(object_sound_if_seen));
            return 0;
        }
        if (load_u16(rdram, row) == 0) break;
    }
    return row;
}
}  // namespace

// a0 object: its key sound at the root position when the segment from the
// camera eye to 2 above the root hits nothing.
void object_sound_if_seen(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t key = load_u16(rdram, load_u32(rdram, object + actor_field::slot) + 0x1A);
    const uint32_t camera = load_u32(rdram, load_u32(rdram, gs::at(gs::camera_view_part)) + 0x2C);
    const Point eye = actor::point_at(rdram, camera + 0x30);
    const Point p = actor::root_position(rdram, object);
    ctx->f12.fl = eye.x;
    ctx->f14.fl = eye.y;
    if (call_args(rdram, ctx, gv::segment_hit_test, {0, 0, f32_bits(eye.z), f32_bits(p.x), f32_bits(p.y + 2.0f), f32_bits(p.z)}) != 0)
        return;
    const uint32_t row = sound_key_row(rdram, key);
    if (row == 0) return;
    const uint32_t sound = load_u16(rdram, row + 2);
    if (sound == 0) return;
    ctx->f12.fl = p.x;
    ctx->f14.fl = p.y;
    call_args(rdram, ctx, gv::play_sound_at_position, {0, 0, f32_bits(p.z), sound, f32_bits(1.0f), f32_bits(1.0f)});
}

// a0 owner, a1 tolerance, a2 eye fraction, a3 eye x; stack words 5, 6 eye y, z;
// 7 look-at fraction; 8-10 look-at; 11 fov fraction; 12 fov: one step of that
// fraction of the way, requested for one frame; v0 1 when all seven steps lie
// below the tolerance.
void camera_ease_toward(uint8_t* rdram, vuderu_context* ctx) {
    const auto f = [](uint32_t w) { return std::bit_cast<float>(w); };
    const auto s = [&](unsigned n) { return f(stack_arg(rdram, ctx, n - 1)); };  // stack word n
    const uint32_t owner = arg0(ctx);
    const float tolerance = f(arg1(ctx)), eye_frac = f(arg2(ctx)), look_frac = s(7), fov_frac = s(11);
    const float eye_to[3] = {f(arg3(ctx)), s(5), s(6)}, look_to[3] = {s(8), s(9), s(10)}, fov_to = s(12);

    const uint32_t camera = load_u32(rdram, load_u32(rdram, gs::at(gs::camera_view_part)) + 0x2C);
    float steps[7], eye[3], look[3];
    for (uint32_t k = 0; k < 3; ++k) {
        const float e = load_f32(rdram, camera + 0x30 + 4 * k), l = load_f32(rdram, camera + 0x3C + 4 * k);
        steps[k] = eye_frac * (eye_to[k] - e);
        steps[3 + k] = look_frac * (look_to[k] - l);
        eye[k] = e + steps[k];
        look[k] = l + steps[3 + k];
    }
    const float fov = load_f32(rdram, camera + 0x1C);
    steps[6] = fov_frac * (fov_to - fov);
    const uint32_t one = f32_bits(1.0f);
    call_args(rdram, ctx, gv::camera_move_request,
              {kEaseSite, kEaseLine, owner, 0, 1, one, f32_bits(eye[0]), f32_bits(eye[1]), f32_bits(eye[2]), one,
               f32_bits(look[0]), f32_bits(look[1]), f32_bits(look[2]), one, f32_bits(fov + steps[6]), 0xFFFFFFFF,
               0xFFFFFFFF});
    bool arrived = true;
    for (const float d : steps) arrived = arrived && std::fabs(d) < tolerance;
    set_v0(ctx, arrived ? 1 : 0);
}

// a0 object: a collision shape in segment queries.
void object_make_solid(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u32(rdram, object + 0x54, 1);
    store_u32(rdram, object + 0x2C, load_u32(rdram, object + 0x2C) | 0x60);
    store_u32(rdram, object + 0x2C, load_u32(rdram, object + 0x2C) | 0xB00);
}

// a0 object: the field in talk mode with this actor (its voice unless the
// player alone faced it), the pose blend started.
void actor_talk_begin(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    call(rdram, ctx, gv::save_sound_players);
    if (load_u8(rdram, object + actor_field::relation) != 2) call(rdram, ctx, gv::actor_footstep_sound, object, 0);
    store_u16(rdram, kSubMode, 1);
    store_u16(rdram, kTalkMode, 1);
    store_u16(rdram, kMode, 1);
    store_u16(rdram, load_u32(rdram, object + actor_field::slot) + actor::kBlendCounter, 1);
}

// The parts vector (its toggle halfword cleared) on parts 0..20 of the gathered table.
void field_parts_vector_apply(uint8_t* rdram, vuderu_context* ctx) {
    store_u16(rdram, actor_var::parts_vector + 6, 0);
    const uint32_t v = actor_var::parts_vector;
    call_args(rdram, ctx, gv::set_parts_vector,
              {0x8008DA88, load_u32(rdram, v), load_u32(rdram, v + 4), load_u32(rdram, v + 8), 0x1FFFFF});
}

void placement_id_c_zero(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, flag_of(rdram, arg0(ctx), placement::flag_c) == 0 ? 1 : 0);
}

void placement_flag_a_test(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, flag_set(rdram, ctx, flag_of(rdram, arg0(ctx), placement::flag_a)) ? 1 : 0);
}

void placement_counter_empty(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a = flag_of(rdram, arg0(ctx), placement::flag_a);
    set_v0(ctx, call(rdram, ctx, fv::event_flag_counter_read, a) == 0 ? 1 : 0);
}

void placement_flag_b_test(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t b = flag_of(rdram, arg0(ctx), placement::flag_b);
    set_v0(ctx, b != 0 && flag_set(rdram, ctx, b) ? 1 : 0);
}

// a0 object, a1 mode: flag B set (1) or cleared (0), another mode changes
// nothing; v0 0 when the placement names no flag B.
void placement_flag_b_write(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t b = flag_of(rdram, arg0(ctx), placement::flag_b), mode = arg1(ctx) & 0xFF;
    if (b == 0) return set_v0(ctx, 0);
    if (mode == 1) call(rdram, ctx, gv::event_flag_set, b);
    if (mode == 0) call(rdram, ctx, gv::event_flag_clear, b);
    set_v0(ctx, 1);
}

// a0 object: v0 0 only when the placement names no flag C and the busy byte is set.
void object_may_act(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (flag_of(rdram, object, placement::flag_c) != 0) return set_v0(ctx, 1);
    set_v0(ctx, load_u8(rdram, object + actor_field::busy) == 0 ? 1 : 0);
}

// a0 object: v0 1 when a listed selection is active and its object's mask
// shares no bit with the placement's selection mask.
void placement_mask_allows(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (call(rdram, ctx, gv::listed_engaged_active) == 0) return set_v0(ctx, 0);
    const uint32_t index = call(rdram, ctx, gv::listed_engaged_index);
    const uint32_t side = call(rdram, ctx, gv::listed_engaged_side);
    const uint32_t m = call(rdram, ctx, gv::listed_object_halfword, index, side);
    set_v0(ctx, (flag_of(rdram, object, placement::mask) & m) == 0 ? 1 : 0);
}

}  // namespace game::field
