// The lift's camera path of areas 30-39: a table of camera rows in the
// module's data walked one row at a time, once a frame while the lift
// sequence runs: immediate moves, moves whose speeds are fitted to a frame
// count, holds, a stop row; a row's flags play sound 537 or set text box 0 by
// the high-resolution option. Where the path stands lives in module variables.
#include <bit>

#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/area_30.h"
#include "game/vram/core.h"
#include "game/vram/sdk_math.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_30 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace camera_path {
// A row holds the eye target as three floats at 0x00, the look target as three at 0x0C, a control
// byte at 0x18 and a 16-bit frame count at 0x1A. Row 2 therefore starts at 0x80249E08.
constexpr uint32_t kRows = 0x80249DD0, kRowBytes = 28;
constexpr uint32_t kUnused = 0x8024F514, kIndex = 0x8024F520, kFitted = 0x8024F521, kCounter = 0x8024F522;
constexpr uint32_t kEyeSpeed = 0x8024F524, kLookSpeed = 0x8024F528;
constexpr uint32_t kBoxHigh = 0x8024F318, kBoxNormal = 0x8024F330, kBoxOff = 0x8024F348, kSite = 0x8024F380;
constexpr uint32_t kPlayerActor = 0x801BBCCC;
// These are values of the control byte's whole high nibble, compared for equality and not as
// separate bits: 0x30 matches neither. The low nibble holds the mode.
constexpr uint8_t kBoxOn = 0x10, kSound = 0x20;
constexpr uint8_t kStop = 0, kImmediate = 1, kFittedMove = 2, kHold = 3;
constexpr uint16_t kSoundId = 537;
}  // namespace camera_path
namespace cp = camera_path;

namespace {

// Text box 0 for a row: the high-resolution or normal box on flag 0x10, else off.
void set_box(uint8_t* rdram, vuderu_context* ctx, uint8_t flags) {
    if (flags == cp::kBoxOn) {
        const bool high = call(rdram, ctx, gv::high_resolution_active) == 1 &&
                          call(rdram, ctx, gv::high_resolution_option_set) == 1;
        if (high)
            call_args(rdram, ctx, gv::text_box_set, {0, cp::kBoxHigh, 16, 45, 288, 150, 0, 96, 0, 96});
        else
            call_args(rdram, ctx, gv::text_box_set, {0, cp::kBoxNormal, 0, 0, 320, 240, 0, 96, 0, 96});
        return;
    }
    // Every flag value other than 0x10 lands here, so a sound row also turns the box off.
    call_args(rdram, ctx, gv::text_box_set, {0, cp::kBoxOff, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}

float distance(uint8_t* rdram, vuderu_context* ctx, uint32_t from, uint32_t to) {
    const float dx = load_f32(rdram, to) - load_f32(rdram, from), dy = load_f32(rdram, to + 4) - load_f32(rdram, from + 4);
    const float dz = load_f32(rdram, to + 8) - load_f32(rdram, from + 8);
    return am::float_call(rdram, ctx, gv::float_sqrt, dx * dx + dy * dy + dz * dz);
}

}  // namespace

// Index 0 restarts the path at the first row, and a cleared fitted flag makes the next fitted move
// measure its speeds again.
void lift_camera_path_reset(uint8_t* rdram, vuderu_context*) {
    store_u8(rdram, cp::kUnused, 0);
    store_u8(rdram, cp::kFitted, 0);
    store_u8(rdram, cp::kIndex, 0);
    store_u16(rdram, cp::kCounter, 0);
}

// One call handles one row, except that a finished fitted move may run straight on into an
// immediate row.
void lift_camera_path_step(uint8_t* rdram, vuderu_context* ctx) {
    for (;;) {
        const uint32_t row = cp::kRows + cp::kRowBytes * load_u8(rdram, cp::kIndex);
        const uint8_t control = load_u8(rdram, row + 0x18);
        const uint8_t flags = control & 0xF0, mode = control & 0x0F;
        const uint16_t n = load_u16(rdram, row + 0x1A);
        // Not tied to the counter, so a flagged row plays the sound on each pass over it.
        if (flags == cp::kSound) call(rdram, ctx, gv::sound_play, cp::kSoundId);
        // A hold raises the counter after its first pass, so its box is set once; move rows leave
        // the counter at 0 and set it on each pass.
        if (load_u16(rdram, cp::kCounter) == 0) set_box(rdram, ctx, flags);
        // The index stays on the stop row, so further calls end here until a reset.
        if (mode == cp::kStop) return;
        if (mode == cp::kHold) {
            const uint16_t c = load_u16(rdram, cp::kCounter);
            // With n = 3 the counter goes 1, 2, 3 over three calls and the fourth moves to the
            // next row. The comparison is signed, so a count of 0x8000 or more ends the hold at
            // once.
            if (static_cast<int16_t>(n) > static_cast<int16_t>(c)) {
                store_u16(rdram, cp::kCounter, static_cast<uint16_t>(c + 1));
            } else {
                store_u8(rdram, cp::kIndex, static_cast<uint8_t>(load_u8(rdram, cp::kIndex) + 1));
                store_u16(rdram, cp::kCounter, 0);
            }
            return;
        }
        if (mode == cp::kFittedMove) {
            // Speeds are fitted once, from where the camera stands as the row begins: 60 units
            // over 30 frames gives 2.0. Refitting on later frames would divide an already
            // shortened distance by the full count and slow the move down.
            if (load_u8(rdram, cp::kFitted) == 0) {
                const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
                const uint32_t slot = view != 0 ? load_u32(rdram, view + kernel::part::state) : 0;
                // 0x48 is the end of the look point's three floats at 0x3C. Returning here keeps
                // the row, so the next call tries it again.
                if (!present_or_skip(slot, "lift_camera_path_step", vram::lift_camera_path_step, "the camera view's state record", 0x48))
                    return;
                const float e = distance(rdram, ctx, slot + 0x30, row), l = distance(rdram, ctx, slot + 0x3C, row + 0x0C);
                const float frames = static_cast<float>(n);
                store_f32(rdram, cp::kEyeSpeed, e / frames);  // n = 0: the IEEE quotient
                store_f32(rdram, cp::kLookSpeed, l / frames);
                store_u8(rdram, cp::kFitted, 1);
            }
        } else {
            store_f32(rdram, cp::kEyeSpeed, 1.0f);
            store_f32(rdram, cp::kLookSpeed, 1.0f);
        }
        const auto f = [&](uint32_t at) { return load_f32(rdram, row + at); };
        const am::CameraRow move{cp::kSite, 1001, 0, mode, load_f32(rdram, cp::kEyeSpeed), {f(0x00), f(0x04), f(0x08)},
                                 load_f32(rdram, cp::kLookSpeed), {f(0x0C), f(0x10), f(0x14)}, 0.0f, 35.0f, -1, -1};
        // A nonzero answer keeps the index and the fitted speeds, and the same request is made
        // again next frame.
        if (am::camera_request(rdram, ctx, load_u32(rdram, cp::kPlayerActor), move) != 0) return;
        store_u8(rdram, cp::kFitted, 0);
        store_u8(rdram, cp::kIndex, static_cast<uint8_t>(load_u8(rdram, cp::kIndex) + 1));
        if (mode != cp::kFittedMove) return;
        // The whole control byte is compared, so only an immediate row without flags runs in the
        // same frame; one with 0x11 or 0x21 waits for the next call.
        if (load_u8(rdram, cp::kRows + cp::kRowBytes * load_u8(rdram, cp::kIndex) + 0x18) != cp::kImmediate) return;
    }
}

}  // namespace game::area_30
