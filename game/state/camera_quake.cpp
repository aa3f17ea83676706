// The camera quake: a request sets the quake record of the game state; the
// running area steps it once a frame, bobbing the camera by the amplitude on
// every other frame (every frame without a time limit) through the move
// request's one-frame vertical offset, and pulsing controller 0's rumble every
// 7th frame.
#include <cmath>

#include "game/records/game_state.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/shared.h"

namespace game {

namespace {
constexpr uint32_t kStopBelow = 0x8018D670;  // double: the quake stops below this amplitude
}  // namespace

// f12 amplitude, a2 frames (0 = no limit), a3 decay factor (bits), arg5 threshold.
void camera_quake_request(uint8_t* rdram, vuderu_context* ctx) {
    store_u32(rdram, gs::at(gs::quake_active), 1);
    store_f32(rdram, gs::at(gs::quake_amplitude), ctx->f12.fl);
    store_u32(rdram, gs::at(gs::quake_frames), arg2(ctx));
    store_u32(rdram, gs::at(gs::quake_factor), arg3(ctx));
    store_u32(rdram, gs::at(gs::quake_threshold), stack_arg(rdram, ctx, 4));
    store_f32(rdram, gs::at(gs::quake_cleared), 0.0f);
}

// Once a frame from the running area.
void camera_quake_step(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u32(rdram, gs::at(gs::quake_active)) == 0) return;
    if (load_u16(rdram, gs::at(gs::frame_counter)) % 7 == 0) {
        int32_t s = mips::trunc_w(static_cast<double>(load_f32(rdram, gs::at(gs::quake_amplitude))) * 5.0 / 7.0);
        if (s >= 8) s = 7;
        call(rdram, ctx, vram::rumble_start, 0u, static_cast<uint32_t>(s) & 0xFF, 8u);
    }
    const int32_t n = static_cast<int32_t>(load_u32(rdram, gs::at(gs::quake_frames)));
    if (n != 0) {
        const int32_t left = static_cast<int32_t>(static_cast<uint32_t>(n) - 1);
        store_u32(rdram, gs::at(gs::quake_frames), static_cast<uint32_t>(left));
        if (left == 0) {
            store_u32(rdram, gs::at(gs::quake_active), 0);
            store_f32(rdram, gs::at(gs::quake_cleared), 0.0f);
            return;
        }
        if (left & 1) return;  // a bob on every other frame
    }
    float a = load_f32(rdram, gs::at(gs::quake_amplitude));
    store_f32(rdram, gs::at(gs::req_offset_y), a);
    if (a > 0.0f && load_f32(rdram, gs::at(gs::quake_threshold)) >= a) {
        a = a * load_f32(rdram, gs::at(gs::quake_factor));
        store_f32(rdram, gs::at(gs::quake_amplitude), a);
    }
    a = -a;
    store_f32(rdram, gs::at(gs::quake_amplitude), a);
    if (load_f64(rdram, kStopBelow) > std::fabs(static_cast<double>(a))) {
        store_u32(rdram, gs::at(gs::quake_active), 0);
        store_f32(rdram, gs::at(gs::req_offset_y), 0.0f);
    }
}

}  // namespace game
