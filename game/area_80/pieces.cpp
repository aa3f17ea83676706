// Code file 21's moving pieces: the burst piece flying off with a spin on its
// placement's flag, the sliding piece's endless slide and the turning piece's
// six turns on flag 428.
#include "game/area_80/lift.h"
#include "game/area_modules/area_kit.h"
#include "game/area_modules/scenery_setup.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/vram/area_80.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::area_80 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

namespace {
constexpr uint32_t kPieceAngle = 0x10, kVelocityY = 0x44, kTurnStep = 0x80257148;
constexpr uint16_t kTurnFlag = 428;

uint16_t placement_u16(uint8_t* rdram, uint32_t o, uint32_t offset) {
    return load_u16(rdram, load_u32(rdram, o + am::obj::placement) + offset);
}
}  // namespace

// The placement supplies the flag number at +0x14 and the starting vertical speed at +0x16. The
// speed is read unsigned, so it cannot be negative. The object's flags word is replaced, not
// merged, and the countdown must be set before file21_burst_fly starts to use it.
void file21_burst_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::event_flag_test, placement_u16(rdram, o, 0x14)) == 0) return;
    store_u32(rdram, o + am::obj::flags, 0x60);
    store_f32(rdram, o + kVelocityY, static_cast<float>(placement_u16(rdram, o, 0x16)));
    store_u16(rdram, o + kCountdown, 32);
    call(rdram, ctx, gv::object_set_state, o, vram::file21_burst_fly);
}

void file21_burst_fly(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (const uint32_t c = am::scenery_compact(rdram, o, "file21_burst_fly", vram::file21_burst_fly)) {
        // The low bit of the flag number also picks the spin's direction: an odd number turns by
        // +128 a call, an even one by -128. The halfword wraps, so 0 - 128 is stored as 65408.
        const int turn = (placement_u16(rdram, o, 0x14) & 1) != 0 ? 128 : -128;
        store_u16(rdram, c + kPieceAngle, static_cast<uint16_t>(load_u16(rdram, c + kPieceAngle) + turn));
    }
    // Kept outside the part check, so the object is destroyed on time even when it has no part
    // state.
    if (am::countdown_done(rdram, o + kCountdown)) call(rdram, ctx, gv::object_destroy, o);
}

void file21_slide_piece_move(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = am::scenery_compact(rdram, o, "file21_slide_piece_move", vram::file21_slide_piece_move);
    if (c == 0) return;
    const float z = load_f32(rdram, c + am::compact::z) + 1.5f;
    // The excess is dropped, not carried over: from 0 the piece reaches 39.0 after 26 calls, and
    // the 27th makes 40.5, which becomes 0.
    store_f32(rdram, c + am::compact::z, z >= 40.0f ? 0.0f : z);
}

void file21_turn_piece_turn(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::event_flag_test, kTurnFlag) == 0) return;
    if (const uint32_t c = am::scenery_compact(rdram, o, "file21_turn_piece_turn", vram::file21_turn_piece_turn)) {
        // The angle is widened as a signed value and the sum is truncated on every call, so
        // fractions are lost: a step of 2.5 from 0 would give 2, 4, 6. Angle and countdown both
        // stand still while the flag is clear.
        const double a = static_cast<int16_t>(load_u16(rdram, c + kPieceAngle)) + load_f64(rdram, kTurnStep);
        store_u16(rdram, c + kPieceAngle, static_cast<uint16_t>(mips::trunc_w(a)));
    }
    if (am::countdown_done(rdram, o + kCountdown))
        call(rdram, ctx, gv::object_set_state, o, vram::state_idle_802459C8);
}

}  // namespace game::area_80
