// The steps of the player's sequences, once for both channels (rows in
// field_control_routines.def): stand, walk, hold a pose, play, walk and
// approach, approach and face, wait; the channel's dispatcher and the finish
// that hands the player back to code file 10.
#include "game/records/game_state.h"
#include "game/vram/dlist.h"
#include "game/vram/state.h"
#include "game/field_control/field_control.h"
#include "game/field_control/player_motion.h"
#include "game/field_control/player_sequences.h"
#include "game/state/main_callees.h"
#include "game/support/missing.h"
#include "game/support/family.h"
#include "game/support/routine.h"

namespace game::field_control {

namespace {

// Runs the player through a scripted sequence as a chain of states, each form doing its step and
// installing the next through the addresses in its Channel. The dispatcher turns the selector into
// a start step, start steps fill the animation record and request a blend, and hold or walk steps
// repeat until a blend, an arrival or a command moves them on. Command 1 asks for the next
// sequence and command 2 for the hand-back in finish; status goes from 2 at dispatch to 1 once
// settled. Both channels read the same target, speed and motion fields.
constexpr uint32_t kStandMotion = 0x01680041, kRunningStandMotion = 0x01680042;
constexpr uint32_t kOne = 0x3F800000, kNine = 0x41100000, kNear = 0x40400000;  // 1.0f, 9.0f, 3.0f

uint32_t field(uint8_t* rdram, uint32_t offset) { return load_u16(rdram, gs::at(offset)); }
void set_field(uint8_t* rdram, uint32_t offset, uint32_t v) { store_u16(rdram, gs::at(offset), static_cast<uint16_t>(v)); }
uint32_t word(uint8_t* rdram, uint32_t offset) { return load_u32(rdram, gs::at(offset)); }

// Fills the 12-byte animation reference that blend_toward later takes by value; rate holds raw
// float bits, so kOne means 1.0.
void set_animation(uint8_t* rdram, uint32_t at, uint32_t motion, uint32_t play_flags, uint32_t rate) {
    store_u32(rdram, at, motion);
    store_u16(rdram, at + 4, 0);
    store_u16(rdram, at + 6, static_cast<uint16_t>(play_flags));
    store_u32(rdram, at + 8, rate);
}

// `model_blend_step` toward the channel's animation: true once it no longer
// blends, after `model_animate` has stepped the model (its result in `ended`).
bool blended(uint8_t* rdram, vuderu_context* ctx, uint32_t parts, uint32_t object, uint32_t frames, uint32_t animation,
             uint32_t* ended = nullptr) {
    // While the blend runs, model_animate is not called and ended is left untouched, so a caller
    // that reads ended must initialise it.
    if (blend_toward(rdram, ctx, game::vram::model_blend_step, parts, object, animation, frames) != 0) return false;
    const uint32_t r = animate_model(rdram, ctx, parts, object);
    if (ended != nullptr) *ended = r;
    return true;
}

// Hands the player back: mode 3, sub-mode 0, the finishing collision mask.
void finish(uint8_t* rdram, vuderu_context* ctx, uint32_t object, Site at) {
    // Mode 3 also ends the sequence for func_801C1970_108C4C0, which keeps the player only in mode
    // 2 and resets other values to 0.
    set_field(rdram, gs::field_mode, 3);
    set_field(rdram, gs::field_sub_mode, 0);
    set_field(rdram, gs::player_state_bits, field(rdram, gs::player_state_bits) & ~0x40u);
    const uint32_t player = load_u32(rdram, gs::at(gs::player_object));
    // A missing player object skips only this flag write; the mask and state below go through the
    // object argument and still take effect.
    if (present_or_skip(player, "player sequence finish", at.vram, "player object", 0x30))
        store_u32(rdram, player + 0x2C, load_u32(rdram, player + 0x2C) | 0x40);
    // Undoes the mask of 1 that seq_approach leaves on the object; stand_start and the holds do
    // not restore it.
    store_u32(rdram, object + 0x54, word(rdram, gs::player_mask_copy));
    install_state(rdram, ctx, object, callee::player_field_state);
}

uint32_t target(uint8_t* rdram, uint32_t axis) { return word(rdram, axis); }

// Steering toward the target point with the claimer's offset and speed.
bool steer(uint8_t* rdram, vuderu_context* ctx, uint32_t object, Site at) {
    // Offset, target and speed are read again on each call, so changing them redirects a walk
    // already under way.
    return steer_toward(rdram, ctx, object, static_cast<uint16_t>(field(rdram, gs::seq_heading_offset)), target(rdram, gs::entry_x),
                        target(rdram, gs::entry_z), word(rdram, gs::seq_speed), "player sequence walk", at.vram) != 0;
}
// Compares in x and z only, with 3.0 as the limit; a result of 0 counts as arrived.
bool near_target(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    return call(rdram, ctx, game::vram::object_distance_xz, object, target(rdram, gs::entry_x), target(rdram, gs::entry_z), kNear) == 0;
}

}  // namespace

void seq_dispatch(uint8_t* rdram, vuderu_context* ctx, const Channel& c) {
    const uint32_t object = arg0(ctx);
    stop_player(rdram, object);
    // Consumes the command that led here; left at 1, it would make the next hold dispatch again as
    // soon as its blend ended.
    set_field(rdram, c.command, 0);
    set_field(rdram, c.status, 2);
    const uint32_t s = field(rdram, c.selector);
    // Selector 2, for example, installs the walk start. With 0 or a value above 7 nothing is
    // installed, so the dispatcher stays in place and looks again next frame; the bound also keeps
    // the index inside starts[8].
    if (s >= 1 && s <= 7) install_state(rdram, ctx, object, c.starts[s]);
}

void seq_stand_start(uint8_t* rdram, vuderu_context* ctx, const Channel& c) {
    const uint32_t object = arg0(ctx);
    // Channel A leaves at once here, without finish, so field mode, sub-mode, status and collision
    // mask stay as they are.
    if (!c.b && field(rdram, c.selector) == 7) return install_state(rdram, ctx, object, callee::player_field_state);
    stop_player(rdram, object);
    if (!c.b && field(rdram, gs::field_sub_mode) == 4)
        set_animation(rdram, c.animation, kRunningStandMotion, 0x1100, kNine);
    else
        set_animation(rdram, c.animation, kStandMotion, 0x1100, kOne);
    start_blend(rdram, object);
    install_state(rdram, ctx, object, c.stand_hold);
}

// Commands are read only after the blend, but nothing here clears them, so one written early
// simply waits. Command 1 is tested before selector 7: with both set, the dispatcher runs and
// starts the wait sequence, while selector 7 without command 1 returns to the field state.
void seq_stand_hold(uint8_t* rdram, vuderu_context* ctx, Site at, const Channel& c) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const uint32_t frames = field(rdram, gs::field_sub_mode) == 4 ? 15 : 10;
    if (!blended(rdram, ctx, parts, object, frames, c.animation)) return;
    set_field(rdram, c.status, 1);
    if (field(rdram, c.command) == 1) return install_state(rdram, ctx, object, c.dispatch);
    if (field(rdram, c.selector) == 7) return install_state(rdram, ctx, object, callee::player_field_state);
    if (field(rdram, c.command) == 2) finish(rdram, ctx, object, at);
}

// Copies motion, flags and rate once, so later changes to those fields do not affect the running
// step; `step` is the state that will play them.
void seq_claimer_start(uint8_t* rdram, vuderu_context* ctx, const Channel& c, uint32_t step) {
    const uint32_t object = arg0(ctx);
    set_animation(rdram, c.animation, word(rdram, gs::seq_motion), field(rdram, gs::seq_play_flags), word(rdram, gs::seq_rate));
    start_blend(rdram, object);
    install_state(rdram, ctx, object, step);
}

void seq_walk(uint8_t* rdram, vuderu_context* ctx, Site at, const Channel& c) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    if (!steer(rdram, ctx, object, at)) return;
    // Arrival goes to the stand start, which also clears the velocity that steer has just set.
    if (near_target(rdram, ctx, object)) return install_state(rdram, ctx, object, c.stand_start);
    // The command stays at 1 on purpose of the chain: the player first blends to a stand, then the
    // hold passes it to the dispatcher. Command 2 is not tested here and likewise waits for the
    // hold.
    if (field(rdram, c.command) == 1) {
        start_blend(rdram, object);
        return install_state(rdram, ctx, object, c.stand_start);
    }
    blended(rdram, ctx, parts, object, 10, c.animation);
}

// Also channel B's stand hold.
void seq_pose_hold(uint8_t* rdram, vuderu_context* ctx, Site at, const Channel& c) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    if (!blended(rdram, ctx, parts, object, 10, c.animation)) return;
    set_field(rdram, c.status, 1);
    if (field(rdram, c.command) == 1) return install_state(rdram, ctx, object, c.dispatch);
    if (field(rdram, c.command) == 2) finish(rdram, ctx, object, at);
}

// Reads no command, so the animation plays to its end and a pending command is met by the stand
// hold.
void seq_play(uint8_t* rdram, vuderu_context* ctx, const Channel& c) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    uint32_t ended = 0;
    if (blended(rdram, ctx, parts, object, 10, c.animation, &ended) && ended != 0)
        install_state(rdram, ctx, object, c.stand_start);
}

void seq_goto(uint8_t* rdram, vuderu_context* ctx, Site at, const Channel& c) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    if (!steer(rdram, ctx, object, at)) return;
    // Commands come before the arrival test, the reverse of seq_walk, and command 2 finishes in
    // mid-walk without passing through a stand.
    const uint32_t command = field(rdram, c.command);
    if (command == 2) return finish(rdram, ctx, object, at);
    if (command == 1) {
        start_blend(rdram, object);
        return install_state(rdram, ctx, object, c.stand_start);
    }
    if (near_target(rdram, ctx, object)) {
        start_blend(rdram, object);
        return install_state(rdram, ctx, object, c.approach);
    }
    blended(rdram, ctx, parts, object, 10, c.animation);
}

// Ends when the blend is over and the player faces the point, not on a position test. The move
// runs on each call, the turn only once blending has stopped.
void seq_approach(uint8_t* rdram, vuderu_context* ctx, Site at, const Channel& c) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    store_u32(rdram, object + 0x54, 1);
    const uint32_t root = load_u32(rdram, gs::at(gs::player_root_part));
    if (present_or_skip(root, "player sequence approach", at.vram, "player root part", 0x30)) {
        const uint32_t state = load_u32(rdram, root + 0x2C);
        // Passing the part's own height as the target y keeps the move horizontal. If either
        // record is missing, only the move is skipped.
        if (present_or_skip(state, "player sequence approach", at.vram, "player part state", 0x10))
            call_args(rdram, ctx, game::vram::object_move_toward_point,
                      {object, target(rdram, gs::entry_x), load_u32(rdram, state + 8), target(rdram, gs::entry_z), kOne});
    }
    // Both channels blend to this fixed animation, so the channel's own record is neither read nor
    // changed.
    if (!blended(rdram, ctx, parts, object, 10, kApproachAnimation)) return;
    // A non-zero result keeps this step installed for another turn next frame.
    if (call(rdram, ctx, game::vram::object_face_point, object, word(rdram, gs::seq_face_x), word(rdram, gs::seq_face_z), 256) != 0)
        return;
    start_blend(rdram, object);
    if (!c.b) set_field(rdram, c.status, 1);  // channel B: its stand hold writes it later
    install_state(rdram, ctx, object, c.stand_start);
}

void seq_wait_start(uint8_t* rdram, vuderu_context* ctx, const Channel& c) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    stop_player(rdram, object);
    set_animation(rdram, c.animation, kStandMotion, 0x1100, kOne);
    start_blend(rdram, object);
    if (!c.b) animate_model(rdram, ctx, parts, object);
    install_state(rdram, ctx, object, c.wait_settle);
}

void seq_wait_settle(uint8_t* rdram, vuderu_context* ctx, const Channel& c) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    // Channel B reports ready only after blending into the stand; channel A steps the model once
    // and reports on its first pass.
    if (c.b) {
        if (!blended(rdram, ctx, parts, object, 10, c.animation)) return;
    } else {
        animate_model(rdram, ctx, parts, object);
    }
    set_field(rdram, c.status, 1);
    install_state(rdram, ctx, object, c.wait);
}

// Leaves the model unstepped and ignores command 1; the wait ends only through command 2.
void seq_wait(uint8_t* rdram, vuderu_context* ctx, Site at, const Channel& c) {
    if (field(rdram, c.command) == 2) finish(rdram, ctx, arg0(ctx), at);
}

}  // namespace game::field_control
