// The slide on a type-24 surface: started from any other animation (0x168002B,
// then 0x168002E repeating), the player runs down the fall line of a slope with
// its model tilted to the surface, is braked on level ground until it stops
// (0x1680041), and drops (0x1680053, a hard landing) when no ground lies below.
#include "game/field_player/handler_frame.h"
#include "game/field_player/player_field.h"
#include "game/records/game_state.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/field_player.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::field_player::actions {

namespace {

// Doubles of the file's data: slope acceleration along x and z, the friction on
// level ground, the squared speed below which the slide ends, the tilt's scale
// and divisor.
constexpr uint32_t kAccelX = 0x802186D0, kAccelZ = 0x802186D8, kFriction = 0x802186E0, kStopSpeed = 0x802186E8;
constexpr uint32_t kTiltScale = 0x802186F0, kTiltDivisor = 0x802186F8;
constexpr uint32_t kSlideByte = 0x3E;  // object byte: 175 while sliding, 5 after

// The fall line's heading, never exactly at a quarter or three-quarter turn.
uint32_t off_the_quarters(uint32_t heading) {
    if (heading >= 0x800 && heading <= 0x80F) return 0x810;
    if (heading >= 0x1800 && heading <= 0x180F) return 0x1810;
    return heading;
}

// The model tilted to the surface of normal n: the orientation's three angles
// scaled by the tilt factor (a negative product stores 0xFFFF) and divided.
void tilt_to(uint8_t* rdram, vuderu_context* ctx, uint32_t root, const Point& n) {
    StackFrame frame(ctx, 0x18);
    const uint32_t angles = frame.addr(), normal = frame.addr(8);
    for (uint32_t i = 0; i < 3; ++i) store_u16(rdram, angles + 2 * i, 0);
    camera::store_vec(rdram, normal, n);
    call(rdram, ctx, game::vram::vec3_normalize, normal);
    const uint32_t heading = static_cast<uint16_t>(load_s16(rdram, root + 0x12) >> 3);
    call_args(rdram, ctx, game::vram::orientation_to_euler, {angles, normal, 0, heading, 0});
    const double scale = load_f64(rdram, kTiltScale), divisor = load_f64(rdram, kTiltDivisor);
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t a = angles + 2 * i;
        store_u16(rdram, a, static_cast<uint16_t>(mips::trunc_uw_negative_max(load_u16(rdram, a) * scale)));
        store_u16(rdram, root + 0x10 + 2 * i, static_cast<uint16_t>(mips::trunc_w(load_u16(rdram, a) / divisor)));
    }
}

void slide_frame_step(uint8_t* rdram, vuderu_context* ctx, const HandlerArgs& h, uint32_t root) {
    const Point p = root_point(rdram, root);
    if (!segment_blocked(rdram, ctx, {p[0], p[1] + 2.0f, p[2]}, {p[0], p[1] - 5.0f, p[2]})) return;
    const Point n = hit_normal(rdram);
    const bool level = n[0] == 0.0f && n[2] == 0.0f;
    uint32_t heading = level ? static_cast<uint32_t>(load_s16(rdram, var::slide_heading))
                             : (atan2_of(rdram, ctx, -n[2], n[0]) + 0x800) & 0x1FFF;
    heading = off_the_quarters(heading);
    store_u16(rdram, root + 0x12, static_cast<uint16_t>(heading));
    store_u16(rdram, var::slide_heading, static_cast<uint16_t>(heading));
    const uint32_t slope = static_cast<uint16_t>(
        0x800 - (atan2_of(rdram, ctx, n[1], sqrt_of(rdram, ctx, n[0] * n[0] + n[2] * n[2])) & 0x1FFF));
    const float sb = sin_of(rdram, ctx, slope), cb = cos_of(rdram, ctx, slope);
    const uint32_t o = h.player;
    const float sh = sin_of(rdram, ctx, heading), ch = cos_of(rdram, ctx, heading);
    store_f32(rdram, o + 0x40, static_cast<float>(load_f32(rdram, o + 0x40) + load_f64(rdram, kAccelX) * sh * sb * cb));
    store_f32(rdram, o + 0x48, static_cast<float>(load_f32(rdram, o + 0x48) + load_f64(rdram, kAccelZ) * ch * sb * cb));
    store_f32(rdram, o + 0x44, 0.0f);
    call(rdram, ctx, vram::player_wall_rebound, o);
    if (level) {
        const double friction = load_f64(rdram, kFriction);
        store_f32(rdram, o + 0x40, static_cast<float>(load_f32(rdram, o + 0x40) * friction));
        store_f32(rdram, o + 0x48, static_cast<float>(load_f32(rdram, o + 0x48) * friction));
        play_flag_call(rdram, ctx, game::vram::model_anim_hold, h.parts, h.header);
        const float vx = load_f32(rdram, o + 0x40), vz = load_f32(rdram, o + 0x48);
        if (vx * vx + vz * vz < load_f64(rdram, kStopSpeed)) {
            start_animation(rdram, ctx, h.parts, h.header, anim::kStanding, 0, 0, 1.0f);
            store_u8(rdram, o + kSlideByte, 5);
            zero_motion_xz(rdram, o);
            restore_collision_mask(rdram, ctx);
            return;
        }
    } else {
        play_flag_call(rdram, ctx, game::vram::model_anim_resume, h.parts, h.header);
    }
    tilt_to(rdram, ctx, root, n);
}

}  // namespace

// The handler convention: the start of a slide from any other animation, then
// each frame of 0x168002B and 0x168002E.
void player_slide_handler(uint8_t* rdram, vuderu_context* ctx) {
    const HandlerArgs h = handler_args(ctx);
    if (!handler_present(rdram, h, "player_slide_handler", vram::player_slide_handler)) return;
    const uint32_t root = player_root_state(rdram, "player_slide_handler", vram::player_slide_handler);
    if (root == 0) return;
    const Point p = root_point(rdram, root);
    if (!segment_blocked(rdram, ctx, p, {p[0], p[1] - 20.0f, p[2]}) && (load_u32(rdram, h.player + 0x30) & 0x4) == 0) {
        start_animation(rdram, ctx, h.parts, h.header, anim::kDropFall, 0, 0, 3.0f);
        store_f32(rdram, h.player + 0x40, static_cast<float>(load_f32(rdram, h.player + 0x40) / 2.5));
        store_f32(rdram, h.player + 0x48, static_cast<float>(load_f32(rdram, h.player + 0x48) / 2.5));
        store_u8(rdram, h.player + kSlideByte, 5);
        restore_collision_mask(rdram, ctx);
        change_state_flags(rdram, 0x0200, 0x0100);
        store_u16(rdram, root + 0x10, 0);
        store_u16(rdram, root + 0x14, 0);
        store_u16(rdram, var::fall_frame_counter, 20);
        return;
    }
    switch (animation_id(rdram, h.header)) {
        case anim::kSlideStart:
            if (h.step == 1) start_animation(rdram, ctx, h.parts, h.header, anim::kSliding, 0, 0x100, 1.0f);
            break;
        case anim::kSliding: slide_frame_step(rdram, ctx, h, root); break;
        default:
            collision_bits_set(rdram, ctx, 1);
            store_u8(rdram, h.player + kSlideByte, 175);
            store_u16(rdram, var::slide_heading, load_u16(rdram, root + 0x12));
            call(rdram, ctx, game::vram::rumble_start, 0, 3, 5);
            start_animation(rdram, ctx, h.parts, h.header, anim::kSlideStart, 0, 0, 1.0f);
            zero_motion_xz(rdram, h.player);
            break;
    }
}

}  // namespace game::field_player::actions
