// The player's scripted actions (field sub-mode 2): `player_action_state` sets
// up the requested action from the player action record and installs the state
// that carries it out frame by frame (walk to a point, blend, play once, blend
// then play, walk then turn); a finished action posts field event code 4 and
// returns to `player_action_state`; action 1 gives the player back to code file
// 10's control state. State routines: a0 the player object, a1 its parts.
#include "game/field_control/field_control.h"
#include "game/field_control/player_motion.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/main_callees.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/state.h"

namespace game::field_control {

namespace {

// The action record, the action animation and the player's slot are shared by the routines here,
// and one routine is installed at a time. Setup copies motion, flags and rate from the record into
// the action animation, which the blend and start helpers then read on later frames. Each action
// state first checks for a new request, then advances by one frame, and either stays installed,
// hands over to a follow-up state or finishes.
constexpr uint32_t kRecord = gs::at(gs::player_action_record);
constexpr uint32_t kTurnMotion = 0x01680041;
constexpr uint32_t kAllParts = 0x00FFFFFF;
// This and the turn fraction are float bits, because they are passed as integer argument words.
constexpr uint32_t kArrivalRadius = 0x3FC00000;  // 1.5f
constexpr uint32_t kTurnFraction = 0x3DCCCCCD;   // 0.1f
constexpr uint32_t kWalkBlendFrames = 10, kTurnBlendFrames = 25;

// The layout depends on the action code. Codes 2 and 6 hold x, z and speed at +0, +4 and +8, then
// play flags at +0xC, motion at +0x10 and rate at +0x14. Codes 3 to 5 hold play flags at +0,
// motion at +4 and rate at +8, and +0xC is then the blend length.
uint32_t record_word(uint8_t* rdram, uint32_t offset) { return load_u32(rdram, kRecord + offset); }

// The action animation's fields.
void set_action_animation(uint8_t* rdram, uint32_t motion, uint32_t play_flags, uint32_t rate) {
    store_u32(rdram, kActionAnimation, motion);
    // The halfwords at +4 and +6 are later loaded together as one word, so both must be written
    // here.
    store_u16(rdram, kActionAnimation + 4, 0);
    store_u16(rdram, kActionAnimation + 6, static_cast<uint16_t>(play_flags));
    store_u32(rdram, kActionAnimation + 8, rate);
}

uint32_t blend(uint8_t* rdram, vuderu_context* ctx, uint32_t routine, uint32_t parts, uint32_t object, uint32_t frames) {
    return blend_toward(rdram, ctx, routine, parts, object, kActionAnimation, frames);
}
void start_on_all_parts(uint8_t* rdram, vuderu_context* ctx, uint32_t parts) {
    call_args(rdram, ctx, game::vram::set_parts_vector,
              {parts, load_u32(rdram, kActionAnimation), load_u32(rdram, kActionAnimation + 4),
               load_u32(rdram, kActionAnimation + 8), kAllParts});
}

// The first step of every action state: a new request ends this one, without an event.
bool interrupted(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    const uint32_t flags = load_u16(rdram, gs::at(gs::player_action_flags));
    if ((flags & 1) == 0) return false;
    // Clearing bit 0 keeps the next action's state from ending on its own first frame. The action
    // code is left alone, so player_action_state picks up the new request from it.
    store_u16(rdram, gs::at(gs::player_action_flags), static_cast<uint16_t>(flags & ~1u));
    install_state(rdram, ctx, object, vram::player_action_state);
    return true;
}

void finish(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    // With the code at 0, player_action_state waits; left set, it would start the same action
    // again.
    call(rdram, ctx, vram::player_action_code_set, 0);
    call(rdram, ctx, vram::field_event_code_set, 4);
    install_state(rdram, ctx, object, vram::player_action_state);
}

void set_flags_word(uint8_t* rdram, uint32_t object, uint32_t set, uint32_t clear) {
    // Clearing comes first, so a bit given in both masks ends up set.
    store_u32(rdram, object + 0x2C, (load_u32(rdram, object + 0x2C) & ~clear) | set);
}

// Steps 1-7 of the walk: v0 true once arrived (or the frame limit placed the player).
bool walk_step(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t parts) {
    // Steering comes before the blend test, so heading and velocity are updated on blending frames
    // too.
    const uint32_t state = steer_toward(rdram, ctx, object, load_u16(rdram, kRecord + 0x18), record_word(rdram, 0),
                                        record_word(rdram, 4), record_word(rdram, 8), "player_walk_state", vram::player_walk_state);
    if (state == 0) return false;
    // While the blend still returns 1, neither the frame limit nor the arrival test runs.
    if (blend(rdram, ctx, game::vram::model_blend_step, parts, object, kWalkBlendFrames) == 1) return false;
    animate_model(rdram, ctx, parts, object);
    bool done = false;
    // A limit of 0 means none. A limit of 30 counts down only on frames after the blend, and the
    // thirtieth of them places the player on the target.
    if (const uint16_t limit = load_u16(rdram, kRecord + 0x1A); limit != 0) {
        store_u16(rdram, kRecord + 0x1A, static_cast<uint16_t>(limit - 1));
        if (limit == 1) {
            // The collision mask is set to 0 before the position is overwritten; only x and z are
            // written and the height stays.
            call(rdram, ctx, vram::player_collision_mask_set, 0);
            store_u32(rdram, state + 4, record_word(rdram, 0));
            store_u32(rdram, state + 0xC, record_word(rdram, 4));
            done = true;
        }
    }
    // A nonzero result means not yet arrived. The call comes first in the condition, so it is made
    // even when the limit has already placed the player.
    if (call(rdram, ctx, game::vram::object_distance_xz, object, record_word(rdram, 0), record_word(rdram, 4), kArrivalRadius) != 0 &&
        !done)
        return false;
    // Steering has just set a velocity for this frame, which would otherwise carry the player past
    // the target.
    clear_velocity(rdram, object);
    return true;
}

}  // namespace

void player_action_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const uint32_t code = load_u16(rdram, gs::at(gs::player_action_code));
    // No request: the routine stays installed and looks again on its next run.
    if (code == 0) return;
    if (code == 1) {
        call(rdram, ctx, vram::field_mode_set, 0);
        call(rdram, ctx, vram::player_action_code_set, 0);
        call(rdram, ctx, vram::field_submode_set, 0);
        // Setup overwrote the rate with the action's own, so the saved one goes back before
        // control is returned.
        store_u32(rdram, kActionAnimRate, load_u32(rdram, gs::at(gs::saved_action_rate)));
        call(rdram, ctx, vram::player_collision_mask_restore);
        set_flags_word(rdram, object, 0x40, 0);
        // Taken only to clear it; the returned code is dropped.
        call(rdram, ctx, vram::field_event_code_take);
        return install_state(rdram, ctx, object, callee::player_field_state);
    }
    // This also bounds the index into kStates, which has seven entries.
    if (code > 6) {
        call(rdram, ctx, vram::field_mode_set, 0);
        call(rdram, ctx, vram::player_action_code_set, 0);
        return install_state(rdram, ctx, object, callee::player_field_state);
    }
    if (code == 2 || code == 6) {
        set_flags_word(rdram, object, 0, 0x4000);
        set_action_animation(rdram, record_word(rdram, 0x10), load_u16(rdram, kRecord + 0xC), record_word(rdram, 0x14));
    } else {
        if (code == 4) set_flags_word(rdram, object, 0, 0x4000);
        set_action_animation(rdram, record_word(rdram, 4), load_u16(rdram, kRecord), record_word(rdram, 8));
    }
    // Marks the slot for a fresh blend from its current pose toward the animation just written.
    start_blend(rdram, object);
    // Code 4 has no blend phase, so its motion is started here; code 5 does this only when its
    // blend ends.
    if (code == 4) start_on_all_parts(rdram, ctx, parts);
    // Entries 0 and 1 are placeholders, since those codes have returned above.
    constexpr uint32_t kStates[7] = {0, 0, vram::player_walk_state, vram::player_blend_state, vram::player_play_once_state,
                                     vram::player_blend_then_play_state, vram::player_walk_turn_state};
    install_state(rdram, ctx, object, kStates[code]);
}

void player_walk_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    if (interrupted(rdram, ctx, object)) return;
    if (walk_step(rdram, ctx, object, parts)) finish(rdram, ctx, object);
}

void player_walk_turn_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    if (interrupted(rdram, ctx, object)) return;
    if (!walk_step(rdram, ctx, object, parts)) return;
    // Only the motion and play flags change; the rate is still the one set up for the walk.
    store_u32(rdram, kActionAnimation, kTurnMotion);
    store_u16(rdram, kActionAnimation + 6, 0);
    install_state(rdram, ctx, object, vram::player_turn_state);
}

void player_turn_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    if (interrupted(rdram, ctx, object)) return;
    const uint32_t root = load_u32(rdram, gs::at(gs::player_root_part));
    // When the root part or its record is missing, only the heading step is skipped; the blend
    // below still runs and can end the action.
    if (present_or_skip(root, "player_turn_state", vram::player_turn_state, "player root part", 0x30)) {
        const uint32_t state = load_u32(rdram, root + 0x2C);
        if (present_or_skip(state, "player_turn_state", vram::player_turn_state, "player part state", 0x14)) {
            // The step starts from the current heading each frame. The action ends with the blend,
            // not when the heading reaches the target.
            const uint32_t heading = call(rdram, ctx, game::field::vram::angle_lerp, static_cast<uint32_t>(load_s16(rdram, state + 0x12)),
                                          static_cast<uint32_t>(load_s16(rdram, kRecord + 0x1C)), kTurnFraction);
            store_u16(rdram, state + 0x12, static_cast<uint16_t>(heading));
        }
    }
    if (blend(rdram, ctx, game::vram::model_animate_blend, parts, object, kTurnBlendFrames) != 0) finish(rdram, ctx, object);
}

void player_blend_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    if (interrupted(rdram, ctx, object)) return;
    if (blend(rdram, ctx, game::vram::model_animate_blend, parts, object, load_u16(rdram, kRecord + 0xC)) != 0)
        finish(rdram, ctx, object);
}

void player_play_once_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    if (interrupted(rdram, ctx, object)) return;
    if (animate_model(rdram, ctx, parts, object) != 0) finish(rdram, ctx, object);
}

void player_blend_then_play_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    if (interrupted(rdram, ctx, object)) return;
    // A result of 0 means the blend is still under way, so the state stays installed.
    if (blend(rdram, ctx, game::vram::model_animate_blend, parts, object, load_u16(rdram, kRecord + 0xC)) == 0) return;
    start_on_all_parts(rdram, ctx, parts);
    install_state(rdram, ctx, object, vram::player_play_to_end_state);
}

// Reached only from the blend state above, which has already started the motion on the parts.
void player_play_to_end_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    if (interrupted(rdram, ctx, object)) return;
    if (animate_model(rdram, ctx, parts, object) != 0) finish(rdram, ctx, object);
}

}  // namespace game::field_control
