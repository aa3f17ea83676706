/*
 * Plays one row of the dialogue table, returning early each frame until the camera, the message
 * and the watched actor are done, then applying the row's closing steps and moving on.
 */
#include "game/scene_200/dialogue_lines.h"

#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"

namespace game::scene_200 {

void dialogue_line(uint8_t* rdram, vuderu_context* ctx, Site at, const Line& line) {
    const uint32_t director = arg0(ctx);
    idle_rule(rdram, ctx, director, line.back);
    idle_rule(rdram, ctx, director, line.also);
    if (line.has_move && request(rdram, ctx, director, line.camera_move) != 0) return;
    if (call(rdram, ctx, game::vram::message_is_idle) == 0) return;
    // Tests the stored mark, not the actor, so an idle moment seen while the message was still
    // running counts.
    if (line.back.watched != 0 && load_u8(rdram, director + dir::idle_seen) == 0) return;
    if (line.has_shot) request(rdram, ctx, director, line.end_shot);
    if (line.animates) actor_animation(rdram, ctx, director, kActor283, false, 2, at);
    if (line.text != 0) call(rdram, ctx, game::vram::message_start, line.text);
    for (const ActorAct& a : line.acts) perform(rdram, ctx, a);
    if (line.clears) store_u8(rdram, director + dir::idle_seen, 0);
    call(rdram, ctx, game::vram::object_set_state, director, line.next);
}

}  // namespace game::scene_200
