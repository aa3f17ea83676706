// Least forms of the follow and offset cameras' steady states, registered so
// that a camera mode started by the mode manager keeps running until their own
// routines are written: each begins with the request check every camera state
// shares, then the follow camera keeps the look-at on the player and the offset
// camera keeps eye and look-at at the request's offsets (slot 2) from the player.
#include "common/log.h"
#include "game/collision/camera.h"
#include "game/collision/camera_controllers.h"
#include "game/state/game_state.h"
#include "game/support/routine.h"

namespace game {

namespace {
// The player's position record, or 0 (reported) while the root part word is 0.
uint32_t player_state(uint8_t* rdram, const char* routine) {
    const uint32_t root = load_u32(rdram, gs::at(gs::player_root_part));
    if (root != 0) return load_u32(rdram, root + 0x2C);
    static cvlog::Limiter limiter(4);
    if (limiter.allow()) cvlog::log(cvlog::Game, "%s: no player root part (game state +0xE0 is 0); the camera waits", routine);
    return 0;
}
}  // namespace

// a0 the camera object, once a frame.
void tracking_camera_step(uint8_t* rdram, vuderu_context* ctx) {
    if (!camera::request_check(rdram, ctx, arg0(ctx), vram::tracking_camera_step, vram::tracking_camera_blend, 0,
                               vram::camera_apply_slot))
        return;
    const uint32_t p = player_state(rdram, "tracking_camera_step (0x801154A4)");
    if (p == 0) return;
    const uint32_t s = camera::slot(rdram, "tracking_camera_step (0x801154A4)");
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, s + camera::kLookX + 4 * i, load_u32(rdram, p + 4 + 4 * i));
}

// a0 the camera object, once a frame.
void offset_camera_step(uint8_t* rdram, vuderu_context* ctx) {
    if (!camera::request_check(rdram, ctx, arg0(ctx), vram::offset_camera_step, vram::offset_camera_blend, 0,
                               vram::camera_apply_slot))
        return;
    const uint32_t p = player_state(rdram, "offset_camera_step (0x80115C64)");
    if (p == 0) return;
    const uint32_t s = camera::slot(rdram, "offset_camera_step (0x80115C64)");
    for (uint32_t i = 0; i < 3; ++i) {
        const float at = load_f32(rdram, p + 4 + 4 * i);
        store_f32(rdram, s + camera::kEyeX + 4 * i, at + load_f32(rdram, gs::at(gs::req_eye_x + 12 * i) + 8));
        store_f32(rdram, s + camera::kLookX + 4 * i, at + load_f32(rdram, gs::at(gs::req_look_x + 12 * i) + 8));
    }
}

}  // namespace game
