/*
 * Runs scenes with spawned actors as table-driven steps: each step function takes its gates,
 * addresses and effects from a constant row. Called once a frame while its state is current, a
 * step returns early until its gate opens, then performs its effects and passes the row's next
 * state to go. The actor's word is read again from the row's address on each call, so nothing is
 * cached between frames. Most waits share the counter at +0x90, which a step clears on leaving so
 * the next wait starts from zero. The closing removal destroys the object instead of moving on.
 */
#include "game/area_20/actor_scene.h"

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::area_20 {
namespace gv = ::game::vram;
namespace {
constexpr uint32_t kFadeHalf = 0x80089354;  // left at 2 by a finished fade
constexpr uint32_t kColours = 0xF20;        // game state: nine environment colour bytes
constexpr uint32_t kCounter = 0x90;
constexpr int32_t kTurn = 113;
}  // namespace

void actor_move(uint8_t* rdram, vuderu_context* ctx, uint32_t actor, const ActorMove& m) {
    if (m.reference == 0) return;
    if (m.frames == 0)
        call(rdram, ctx, gv::actor_command_play, actor, m.reference);
    else
        call(rdram, ctx, gv::actor_command_2, actor, m.reference, m.frames);
}

void actor_ready(uint8_t* rdram, vuderu_context* ctx, const ActorReady* row) {
    const uint32_t o = arg0(ctx), actor = load_u32(rdram, row->actor_at);
    if (call(rdram, ctx, gv::actor_is_ready, actor) == 0) return;
    call(rdram, ctx, gv::actor_set_position, actor, f32_bits(row->x), f32_bits(row->y), f32_bits(row->z));
    call(rdram, ctx, gv::actor_set_heading, actor, row->heading);
    call(rdram, ctx, gv::actor_command_play, actor, row->reference);
    store_u16(rdram, o + kCounter, 0);
    go(rdram, ctx, o, row->next);
}

void dialogue_opening(uint8_t* rdram, vuderu_context* ctx, const DialogueOpening* row) {
    const uint32_t o = arg0(ctx);
    // The value tested is the one before the increment: from 0 with a wait of 3, the calls reading
    // 0, 1 and 2 return and the fourth goes on.
    if (count_step(rdram, o, kCounter) < row->wait) return;
    if (row->view != nullptr) staged_view(rdram, ctx, o, *row->view);
    call(rdram, ctx, gv::message_start, row->message);
    call(rdram, ctx, gv::actor_command_play, load_u32(rdram, row->actor_at), row->reference);
    store_u16(rdram, o + row->step_at, 0);
    if (row->gather) call(rdram, ctx, gv::object_gather_parts, o);
    go(rdram, ctx, o, row->next);
}

void actor_dialogue(uint8_t* rdram, vuderu_context* ctx, const ActorDialogue* row) {
    const uint32_t o = arg0(ctx), actor = load_u32(rdram, row->actor_at);
    // Both gates come before the count, so a frame spent waiting does not use up a line.
    if (call(rdram, ctx, gv::actor_is_busy, actor) != 0 || !message_idle(rdram, ctx)) return;
    const uint16_t s = count_step(rdram, o, row->step_at);
    if (s >= row->count) return;
    const DialogueLine& l = row->lines[s];
    if (l.view != nullptr) staged_view(rdram, ctx, o, *l.view);
    const auto say = [&] {
        if (l.message != 0) call(rdram, ctx, l.if_idle ? gv::message_start_if_idle : gv::message_start, l.message);
    };
    if (l.message_first) say();
    actor_move(rdram, ctx, actor, l.move);
    if (!l.message_first) say();
    if (l.clear) store_u16(rdram, o + row->step_at, 0);
    if (l.next != 0) go(rdram, ctx, o, l.next);
}

void white_fade(uint8_t* rdram, vuderu_context* ctx, const WhiteFade* row) {
    const uint32_t o = arg0(ctx);
    if (row->each_frame != nullptr) staged_view(rdram, ctx, o, *row->each_frame);
    // Only the timed gate advances the counter; the message gate ignores the wait.
    if (row->on_message_closed ? !message_idle(rdram, ctx) : count_step(rdram, o, kCounter) < row->wait) return;
    if (row->colours != nullptr)
        for (uint32_t k = 0; k < 9; ++k) store_u8(rdram, gs::at(kColours + k), row->colours[k]);
    if (row->view != nullptr) staged_view(rdram, ctx, o, *row->view);
    // Cleared before the fade begins, so a 2 left by an earlier fade is not taken for the end of
    // this one.
    store_u16(rdram, kFadeHalf, 0);
    call_args(rdram, ctx, gv::screen_fade_begin, {o, 255, 255, 255, row->frames, 0, row->mode, 0});
    if (row->actor_at != 0) call(rdram, ctx, gv::actor_command_play, load_u32(rdram, row->actor_at), row->reference);
    store_u16(rdram, o + kCounter, 0);
    go(rdram, ctx, o, row->next);
}

void turn_until_idle(uint8_t* rdram, vuderu_context* ctx, const TurnUntilIdle* row) {
    const uint32_t o = arg0(ctx), actor = load_u32(rdram, row->actor_at);
    // The turn comes before the busy test, so the frame that finds the actor idle turns it too:
    // three busy frames give four turns, 452 in all.
    call(rdram, ctx, gv::actor_turn_by, actor, kTurn);
    if (call(rdram, ctx, gv::actor_is_busy, actor) != 0) return;
    call(rdram, ctx, gv::actor_command_play, actor, row->reference);
    store_u16(rdram, o + kCounter, 0);
    go(rdram, ctx, o, row->next);
}

void turn_and_remove(uint8_t* rdram, vuderu_context* ctx, const TurnAndRemove* row) {
    const uint32_t o = arg0(ctx), actor = load_u32(rdram, row->actor_at);
    // Tested before turning, so the heading can pass the limit by up to 112: with a limit of 1000,
    // 999 becomes 1112. The removal below depends on the frame count alone, not on reaching the
    // limit.
    if (static_cast<int32_t>(call(rdram, ctx, gv::actor_get_heading, actor)) < row->limit)
        call(rdram, ctx, gv::actor_turn_by, actor, kTurn);
    if (count_step(rdram, o, kCounter) < row->frames) return;
    call(rdram, ctx, gv::actor_remove, actor);
    if (row->other_at != 0) call(rdram, ctx, gv::actor_remove, load_u32(rdram, row->other_at));
    call(rdram, ctx, gv::event_flag_set, row->flag);
    call(rdram, ctx, gv::object_destroy, o);
}

}  // namespace game::area_20
