// The collapse scenes' small routines (fall speed, wobble, flash and pulse
// patterns) and the procedures both timelines run.
#include <bit>

#include "game/area_90/collapse.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/support/mips_math.h"
#include "game/vram/area_90.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/state.h"

namespace game::area_90 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

namespace {
// Holds the arithmetic behind the collapse scenes and the helpers their timelines call on each
// tick. The file22 routines take arguments from and leave results in the emulated registers; the
// wrappers in the collapse namespace call them by game address and turn the result into a plain
// value. piece_step carries each piece from idle through jitter to fall, using the timers and
// speeds in the work area. The colour helpers all act on the same three environment bytes.
constexpr uint32_t kFallStep = 0x80252620;  // double
// Ranges are inclusive and repeat every 60 ticks: t = 145 is tested as 25.
bool in_ranges(uint16_t t, std::initializer_list<std::pair<int, int>> ranges) {
    const int n = t % 60;
    for (const auto& [lo, hi] : ranges)
        if (n >= lo && n <= hi) return true;
    return false;
}
}  // namespace

// The sum is made in double and rounded to float before the limit is applied. The limit works
// downward only, holding the speed at -10.0 or above.
void file22_fall_speed_step(uint8_t* rdram, vuderu_context* ctx) {
    const float v = static_cast<float>(static_cast<double>(ctx->f12.fl) + load_f64(rdram, kFallStep));
    set_f0(ctx, v < -10.0f ? -10.0f : v);
}

// The angle is the low 16 bits of t * step read as signed, so it wraps: with step 0x800 it repeats
// every 32 ticks, and t = 24 gives 0xC000, or -16384. The amplitude arrives as float bits in an
// integer register.
void file22_wobble(uint8_t* rdram, vuderu_context* ctx) {
    const float base = ctx->f12.fl;
    const auto t = static_cast<uint16_t>(arg1(ctx)), step = static_cast<uint16_t>(arg3(ctx));
    const float amplitude = std::bit_cast<float>(arg2(ctx));
    const auto angle = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(t) * step));
    const float sine = am::float_result(rdram, ctx, gv::angle_sin, static_cast<uint32_t>(static_cast<int32_t>(angle)));
    set_f0(ctx, base + amplitude * sine);
}

// For t = 130 the remainder is 10 and the answer 1; for t = 140 it is 20, in the gap before 25,
// and the answer 0.
void file22_flash_phase(uint8_t*, vuderu_context* ctx) {
    set_v0(ctx, in_ranges(static_cast<uint16_t>(arg0(ctx)), {{0, 19}, {25, 34}, {50, 54}}) ? 1 : 0);
}

void file22_pulse_phase(uint8_t*, vuderu_context* ctx) {
    set_v0(ctx, in_ranges(static_cast<uint16_t>(arg0(ctx)), {{0, 2}, {5, 9}, {18, 20}, {23, 25}, {36, 39}, {44, 49}})
                    ? 1
                    : 0);
}

namespace collapse {

// The base goes in f12, so the first integer slot is passed as a 0 that file22_wobble doesn't
// read.
float wobble(uint8_t* rdram, vuderu_context* ctx, float base, uint16_t t, float amplitude, uint16_t step) {
    ctx->f12.fl = base;
    call(rdram, ctx, vram::file22_wobble, 0, t, std::bit_cast<uint32_t>(amplitude), step);
    return ctx->f0.fl;
}
bool flash(uint8_t* rdram, vuderu_context* ctx, uint16_t t) { return call(rdram, ctx, vram::file22_flash_phase, t) != 0; }
bool pulse(uint8_t* rdram, vuderu_context* ctx, uint16_t t) { return call(rdram, ctx, vram::file22_pulse_phase, t) != 0; }

// A timer of 0 is idle and stays so until the timeline stores 1. Values 1 to 20 only count, 21 up
// to shake_end - 1 jitter, and from shake_end on the piece falls. Timer and speed advance even
// when the part is missing, so the piece keeps its place in the scene's timing.
void piece_step(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t parts, const Work& w) {
    for (uint32_t i = 0; i < w.pieces; ++i) {
        const uint32_t timer = w.timers + 2 * i, speed = w.speeds + 4 * i;
        const uint16_t c = load_u16(rdram, timer);
        if (c < w.shake_end && c == 0) continue;
        const uint32_t rec = am::module_compact(rdram, object, parts, i, w.run, w.run_vram);
        if (c < w.shake_end) {
            if (c >= 21 && rec != 0) {
                // The wobble starts from the height the last tick left, so the offsets add up
                // instead of circling a fixed height.
                const float y = load_f32(rdram, rec + am::compact::y);
                store_f32(rdram, rec + am::compact::y, wobble(rdram, ctx, y, static_cast<uint16_t>(c - 20), 1.0f, 0x800));
            }
        } else {
            const float v = am::float_call(rdram, ctx, vram::file22_fall_speed_step, load_f32(rdram, speed));
            // The new speed is stored first and moves the piece in the same tick.
            store_f32(rdram, speed, v);
            if (rec != 0) store_f32(rdram, rec + am::compact::y, load_f32(rdram, rec + am::compact::y) + v);
        }
        store_u16(rdram, timer, static_cast<uint16_t>(c + 1));
    }
}

// The difference must be signed so the colour can go down. From 200 toward 100 the result is 175.
// Truncation makes a falling byte reach its target, while a rising one stops 3 short: 252 toward
// 255 gives 252.75 and stays 252.
uint8_t approach(uint8_t c, uint8_t t) {
    const int32_t d = static_cast<int32_t>(t) - static_cast<int32_t>(c);
    return static_cast<uint8_t>(mips::trunc_uw_negative_max(static_cast<double>(c) + static_cast<double>(d) * 0.25));
}

void colour_approach(uint8_t* rdram, const uint8_t (&target)[3]) {
    for (uint32_t k = 0; k < 3; ++k) store_u8(rdram, kEnvironment + k, approach(load_u8(rdram, kEnvironment + k), target[k]));
}

void colour_set(uint8_t* rdram, const uint8_t (&target)[3]) {
    for (uint32_t k = 0; k < 3; ++k) store_u8(rdram, kEnvironment + k, target[k]);
}

void saved_colour(uint8_t* rdram, const Work& w, uint8_t (&out)[3]) {
    for (uint32_t k = 0; k < 3; ++k) out[k] = load_u8(rdram, w.saved + k);
}

// A larger step shakes faster: 0x800 takes 32 ticks for a full turn of the 16-bit angle, 0x900
// about 28 and 0x700 about 37.
uint16_t shake_step(uint8_t* rdram, vuderu_context* ctx) {
    if (call(rdram, ctx, gv::high_resolution_active) == 0) return 0x800;
    return call(rdram, ctx, gv::high_resolution_option_clear) != 0 ? 0x900 : 0x700;
}

// All three checks come before the first write, so a false result leaves the player and field
// untouched. The timeline calls this on each tick, which renews the hold.
bool hold_player(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t player = load_u32(rdram, gs::at(gs::player_object));
    if (player == 0) return false;
    const uint32_t first = load_u32(rdram, player + 0x24);
    if (first == 0 || load_u8(rdram, gs::at(0xF5)) == 0) return false;
    store_u8(rdram, first + 0x22, 0);
    call(rdram, ctx, ::game::field::vram::field_display_flag_clear);
    store_u16(rdram, gs::at(0xEF0), 0x10);
    call(rdram, ctx, ::game::field_control::vram::field_submode_set, 0);
    call(rdram, ctx, ::game::field_control::vram::field_mode_set, 0);
    return true;
}

// The eye and look-at heights arrive already shaken, and the timeline sends a new request on each
// tick, so the bobbing comes from the changing targets.
void camera(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t site, uint32_t number,
            const float (&eye)[3], const float (&look)[3]) {
    am::camera_request(rdram, ctx, object,
                       am::CameraRow{site, number, 0, 1, 10.0f, {eye[0], eye[1], eye[2]}, 10.0f,
                                     {look[0], look[1], look[2]}, 0.0f, 35.0f, -1, -1});
}

}  // namespace collapse
}  // namespace game::area_90
