// The fixed camera: it stays where it is unless a camera move request moves it,
// and keeps the view heading up to date from the player's movement.
#include "common/log.h"
#include "game/collision/camera.h"
#include "game/collision/camera_controllers.h"
#include "game/records/game_state.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"

namespace game {

namespace {
constexpr uint32_t kSavedPlayer = 0x801637AC;  // f32 x, y, z: the player's position of the last frame
constexpr uint16_t kFrozenScene = 16;
}  // namespace

// a0 the camera object, once a frame.
void fixed_camera_state(uint8_t* rdram, vuderu_context* ctx) {
    if (!camera::request_check(rdram, ctx, arg0(ctx), vram::fixed_camera_state, vram::func_8010E76C_1006F3C, 0,
                               vram::camera_apply_slot))
        return;
    const uint32_t root = load_u32(rdram, gs::at(gs::player_root_part));
    if (root == 0) {
        // The heading update reads the player while its hold byte is set.
        static cvlog::Limiter limiter(4);
        if (limiter.allow())
            cvlog::log(cvlog::Game, "%s: no player root part (game state +0xE0 is 0); "
                                    "the saved position is kept", GAME_REPORT_NAME(fixed_camera_state));
        if (load_u8(rdram, gs::at(gs::view_yaw_hold)) != 0) return;
    }
    ctx->f12.fl = load_f32(rdram, kSavedPlayer);
    ctx->f14.fl = load_f32(rdram, kSavedPlayer + 8);
    call(rdram, ctx, vram::view_heading_update);
    if (root == 0 || load_u16(rdram, gs::at(gs::scene_id)) == kFrozenScene) return;
    const uint32_t state = load_u32(rdram, root + 0x2C);
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, kSavedPlayer + 4 * i, load_u32(rdram, state + 4 + 4 * i));
}

}  // namespace game
