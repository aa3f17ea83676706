// The resident's pacing states (modes 5 and 6): after a start delay of 40 or 5
// frames it paces toward wander targets; once it notices the player it plays
// its sound, pauses facing the player, then follows the player with twice the
// turn step until it has lost sight of the player for 60 frames.
#include "game/field/actor_type_forms.h"
#include "game/field/resident_steps.h"
#include "game/support/report_name.h"
#include "game/vram/field.h"

namespace game::field {

using namespace resident;

void resident_pace_state(uint8_t* rdram, vuderu_context* ctx) {
    const Actor a = actor_of(rdram, ctx, GAME_REPORT_NAME(resident_pace_state));
    if (!a.ok()) return;
    call(rdram, ctx, vram::object_notice_step, a.object);
    if (!may_act(rdram, ctx, a.object) && load_u8(rdram, a.object + kNoticing) != 0) {
        restart_blend(rdram, a.object);
        return set_state(rdram, ctx, a.object, vram::resident_pace_noticed_state);
    }
    if (pose_check(rdram, ctx, a.object) || talk_check(rdram, ctx, a.object)) return;
    if (!may_act(rdram, ctx, a.object) || blend_gate(rdram, ctx, a, kAnimRef2, 5)) return;
    wander_step(rdram, ctx, a.object);
    const uint16_t delay = load_u16(rdram, a.object + kCounter);
    if (delay != 0) {
        store_u16(rdram, a.object + kCounter, static_cast<uint16_t>(delay - 1));
    } else {
        if (load_u8(rdram, a.object + kNoticing) != 0)
            sound_and_pause(rdram, ctx, a.object, vram::resident_pace_pause_state);
        turn_toward_target(rdram, ctx, a.object);
    }
    animate(rdram, ctx, a);
}

// Follows the player; on the frame it stops noticing it still turns, and goes
// back to pacing.
void resident_pace_noticed_state(uint8_t* rdram, vuderu_context* ctx) {
    const Actor a = actor_of(rdram, ctx, GAME_REPORT_NAME(resident_pace_noticed_state));
    if (!a.ok() || pose_check(rdram, ctx, a.object) || talk_check(rdram, ctx, a.object)) return;
    if (!may_act(rdram, ctx, a.object) || blend_gate(rdram, ctx, a, kAnimRef1, 10)) return;
    call(rdram, ctx, vram::object_notice_step, a.object);
    if (load_u8(rdram, a.object + kNoticing) == 0) {
        restart_blend(rdram, a.object);
        set_state(rdram, ctx, a.object, vram::resident_pace_state);
    }
    turn_toward_player(rdram, ctx, a, static_cast<int16_t>(2 * turn_step(rdram, a.object)));
    animate(rdram, ctx, a);
}

}  // namespace game::field
