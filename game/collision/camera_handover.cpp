// The camera hand-over: a chain of object states that claims the field
// control, records the camera's view angles, waits for C-down to be released
// (func_80119B80_1012350, camera_objects.cpp) and for the player's field code
// to report back, then becomes the field camera controller.
#include "game/collision/camera.h"
#include "game/collision/look_modes.h"
#include "game/collision/player_camera.h"
#include "game/vram/kernel.h"

namespace game {

// v0 1 when the field control was free and is now the look's, else 0.
void look_field_mode_claim(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u16(rdram, gs::at(gs::field_mode)) != 0) return set_v0(ctx, 0);
    store_u16(rdram, gs::at(gs::field_mode), 1);
    store_u16(rdram, gs::at(gs::field_sub_mode), 3);
    store_u16(rdram, gs::at(gs::look_claimed), 1);
    store_u16(rdram, gs::at(gs::look_field_ready), 0);
    set_v0(ctx, 1);
}

// a0 the object: the claim, retried every frame; then the view angles saved.
void camera_handover_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (call(rdram, ctx, vram::look_field_mode_claim) == 0) return;
    call(rdram, ctx, vram::get_camera_angles, look::kPose + look::kLookYaw, look::kPose + look::kLookPitch);
    call(rdram, ctx, vram::func_8011A0F0_10128C0, look::kPose + look::kRoll);
    call(rdram, ctx, vram::object_set_state, object, vram::func_80119B80_1012350);
}

// Returns at once; nothing installs or calls it.
void func_80119134_1011904(uint8_t*, vuderu_context*) {}

// a0 the object: once the field code reports back, the field camera controller.
void camera_handover_finish(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u16(rdram, gs::at(gs::look_field_ready)) != 1) return;
    store_u16(rdram, gs::at(gs::look_handed_back), 2);
    for (uint32_t flag : {player_camera::kLookSettling, player_camera::kEyeSettling, player_camera::kSettle})
        store_u8(rdram, flag, 0);
    call(rdram, ctx, vram::object_set_state, arg0(ctx), vram::player_camera_state);
}

}  // namespace game
