/*
 * Runs one row of the camera-move table each frame, holding the state while the camera travels and
 * applying the row's closing steps on the frame it arrives.
 */
#include "game/scene_200/camera_moves.h"

#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"

namespace game::scene_200 {

void camera_move_state(uint8_t* rdram, vuderu_context* ctx, const CameraMove& m) {
    const uint32_t director = arg0(ctx);
    idle_rule(rdram, ctx, director, m.first);
    // A refused request (2) returns too, so the same move is asked for again next frame.
    if (request(rdram, ctx, director, m.camera_move) != 0) return;
    request(rdram, ctx, director, m.end_shot);
    for (const ActorAct& a : m.acts) perform(rdram, ctx, a);
    if (m.sound >= 0) call(rdram, ctx, game::vram::sound_play, static_cast<uint32_t>(m.sound));
    if (m.resets_count) store_u16(rdram, director + dir::frame_count, 0);
    call(rdram, ctx, game::vram::object_set_state, director, m.next);
}

}  // namespace game::scene_200
