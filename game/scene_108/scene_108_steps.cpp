// Scene 108's step written by hand: the camera's offset shot (step 13).
#include <bit>

#include "game/scene_108/camera.h"
#include "game/support/routine.h"

namespace game::scene_108 {

// With k = [0x801E940C], dx = [0x801E9410], dz = [0x801E941C], in single
// precision: eye (k dx + [0x801E9414], [0x801E9418], k dz + [0x801E9420]),
// look-at (k dx + [0x801E9424], [0x801E9428], k dz + 310.0); on to step 14.
void camera_offset_shot_step(uint8_t* rdram, vuderu_context* ctx) {
    current_step_vram = 0x801E1FF4;
    const float k = load_f32(rdram, 0x801E940C);
    const float along_x = k * load_f32(rdram, 0x801E9410), along_z = k * load_f32(rdram, 0x801E941C);
    const auto point = [&](float x, float y, float z, uint32_t service) {
        ctx->f12.fl = x;
        ctx->f14.fl = y;
        ctx->r6 = sext(std::bit_cast<uint32_t>(z));
        call(rdram, ctx, service);
    };
    point(along_x + load_f32(rdram, 0x801E9414), load_f32(rdram, 0x801E9418), along_z + load_f32(rdram, 0x801E9420), sv::camera_set_eye);
    point(along_x + load_f32(rdram, 0x801E9424), load_f32(rdram, 0x801E9428), along_z + 310.0f, sv::camera_set_look_at);
    set_v0(ctx, 14);
}

}  // namespace game::scene_108
