// Code file 21's lift: down 1.0 a frame to the module's low height, 128 frames,
// up to -470.0, 128 frames, for as long as the area runs; a sound of five in
// turn (shared by every lift) on each departure the camera is near enough to
// hear. Its look follows event flag 417 (file21_power_look_apply).
#include "game/area_80/lift.h"
#include "game/area_modules/area_kit.h"
#include "game/area_modules/scenery_setup.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/area_80.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::area_80 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

namespace {

// Addresses of floats in the module's data, read at run time. kLevels holds one level for each of
// the five sounds and ends where kLow begins.
constexpr uint32_t kHearing = 0x80257064, kLevels = 0x8025707C, kLow = 0x80257090;
constexpr float kTop = -470.0f;
constexpr uint16_t kFirstSound = 793, kLookKind = 1280, kPowerFlag = 417;

void entry_pointer(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t entry) {
    call_args(rdram, ctx, gv::set_part_entry_pointer, {o, kLookKind, entry, 0, 0});
}
// Goes through the routine's own address with the object as argument, since
// file21_power_look_apply takes it from arg0.
void look(uint8_t* rdram, vuderu_context* ctx, uint32_t o) { call(rdram, ctx, vram::file21_power_look_apply, o); }
}  // namespace

// Chooses the entry afresh on each call, so a cleared flag returns the lift to entry 0.
void file21_power_look_apply(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    entry_pointer(rdram, ctx, o, call(rdram, ctx, gv::event_flag_test, kPowerFlag) != 0 ? 1 : 0);
}

void file21_lift_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    static constexpr const char* kName = "file21_lift_setup";
    const uint32_t rec = load_u32(rdram, o + am::obj::placement);
    am::tinted_build(rdram, ctx, o, true, [&] {
        // The index is shared, so building another lift starts the sound sequence again from the
        // first.
        store_u32(rdram, kLiftSoundStep, 0);
        call(rdram, ctx, gv::set_part_animation_own_kind, o, 0, load_u8(rdram, rec + 0x12));
        entry_pointer(rdram, ctx, o, 0);
    }, kName, vram::file21_lift_setup);
    const uint32_t w = load_u32(rdram, rec + 0x10);
    // The word packs three values: its top byte must be 0 for a lift that moves, the next byte is
    // half the starting delay, and the third was used above as the animation. For example
    // 0x00200500 gives (0x20) * 2 = 64 and animation 5, while 0x01200500 gives a still lift. The
    // delay is at most 510, which fits the halfword.
    if (w < 0x01000000) {
        store_u16(rdram, o + kCountdown, static_cast<uint16_t>((w >> 16) * 2));
        call(rdram, ctx, gv::object_set_state, o, vram::file21_lift_start_wait);
    } else {
        call(rdram, ctx, gv::object_set_state, o, vram::file21_lift_still);
    }
}

// The look is refreshed before the countdown test so that it still follows the flag while the lift
// stands. The sound is asked for once, on the call that changes the state to `next`.
void lift_wait(uint8_t* rdram, vuderu_context* ctx, uint32_t next) {
    const uint32_t o = arg0(ctx);
    look(rdram, ctx, o);
    if (!am::countdown_done(rdram, o + kCountdown)) return;
    call(rdram, ctx, vram::file21_lift_sound_next, o);
    call(rdram, ctx, gv::object_set_state, o, next);
}

void file21_lift_lower(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    look(rdram, ctx, o);
    const uint32_t c = am::scenery_compact(rdram, o, "file21_lift_lower", vram::file21_lift_lower);
    if (c == 0) return;
    const float y = load_f32(rdram, c + am::compact::y) - 1.0f, low = load_f32(rdram, kLow);
    store_f32(rdram, c + am::compact::y, y);
    // The moved height is tested and then set exactly to the limit, so overshoot does not build up
    // over the trips. With a low height of -600.5, y goes from -600.0 to -601.0 and is put back to
    // -600.5.
    if (!(y <= low)) return;
    store_f32(rdram, c + am::compact::y, low);
    store_u16(rdram, o + kCountdown, 128);
    call(rdram, ctx, gv::object_set_state, o, vram::file21_lift_bottom_wait);
}

void file21_lift_raise(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    look(rdram, ctx, o);
    const uint32_t c = am::scenery_compact(rdram, o, "file21_lift_raise", vram::file21_lift_raise);
    // Without a part state the look is still applied, but the lift neither moves nor leaves this
    // state.
    if (c == 0) return;
    const float y = load_f32(rdram, c + am::compact::y) + 1.0f;
    store_f32(rdram, c + am::compact::y, y);
    if (!(y >= kTop)) return;
    // Coming from -600.5, y passes -470.5 and reaches -469.5, so it is set back to -470.0 before
    // the wait at the top begins.
    store_f32(rdram, c + am::compact::y, kTop);
    store_u16(rdram, o + kCountdown, 128);
    call(rdram, ctx, gv::object_set_state, o, vram::file21_lift_top_wait);
}

void file21_lift_still(uint8_t* rdram, vuderu_context* ctx) { look(rdram, ctx, arg0(ctx)); }

// The next of the five lift sounds when the camera eye is within the module's
// squared distance; the shared index moves on only when one was played.
void file21_lift_sound_next(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    static constexpr const char* kName = "file21_lift_sound_next";
    const uint32_t c = am::scenery_compact(rdram, o, kName, vram::file21_lift_sound_next);
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    const uint32_t eye = view != 0 ? load_u32(rdram, view + kernel::part::state) : 0;
    if (c == 0 || !present_or_skip(eye, kName, vram::file21_lift_sound_next, "the camera view's state record", 0x3C))
        return;
    const float at[3] = {load_f32(rdram, c + am::compact::x), load_f32(rdram, c + am::compact::y),
                         load_f32(rdram, c + am::compact::z)};
    float d2 = 0.0f;
    for (uint32_t i = 0; i < 3; ++i) {
        const float d = at[i] - load_f32(rdram, eye + 0x30 + 4 * i);
        d2 = d2 + d * d;
    }
    // Both sides are squared, so no root is needed: offsets of 3, 4 and 12 give 169, to be
    // compared with the square of the hearing distance. A distance exactly on the limit still
    // plays.
    if (d2 > load_f32(rdram, kHearing)) return;
    const uint32_t k = load_u32(rdram, kLiftSoundStep);
    // An index past the table would read beyond the five levels, so it is reset and this departure
    // stays silent; the next audible one plays the first sound.
    if (k > 4) {
        store_u32(rdram, kLiftSoundStep, 0);
        return;
    }
    // Index 2 plays sound 795 with the level at 0x80257084; after index 4, sound 797, the sequence
    // returns to 0.
    am::sound_at(rdram, ctx, at, static_cast<uint16_t>(kFirstSound + k), load_f32(rdram, kLevels + 4 * k), 1.0f);
    store_u32(rdram, kLiftSoundStep, k == 4 ? 0 : k + 1);
}

}  // namespace game::area_80
