// The resident's states of modes 8 to 11, which depend on whether the player
// stands in the home area around the placement point: the home watch (turns to
// the player inside the circle, with a pause now and then; wanders outside) and
// the two guards (circle and square), which turn to the player three times as
// fast inside and wander outside, restarting their blend at each crossing.
#include "game/field/actor_type_forms.h"
#include "game/field/resident_steps.h"
#include "game/support/report_name.h"
#include "game/vram/field.h"

namespace game::field {

using namespace resident;

namespace {
bool player_in_home(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t home_test) {
    const float size = static_cast<float>(load_u8(rdram, object + kHomeSize));
    return call(rdram, ctx, home_test, object, f32_bits(size)) != 0;
}
}  // namespace

// Modes 8 and 9 (no pose check).
void resident_home_watch_state(uint8_t* rdram, vuderu_context* ctx) {
    const Actor a = actor_of(rdram, ctx, GAME_REPORT_NAME(resident_home_watch_state));
    if (!a.ok() || talk_check(rdram, ctx, a.object)) return;
    if (!may_act(rdram, ctx, a.object) || blend_gate(rdram, ctx, a, kAnimRef2, 10)) return;
    if (player_in_home(rdram, ctx, a.object, vram::player_in_home_circle)) {
        turn_toward_player(rdram, ctx, a, turn_step(rdram, a.object));
        maybe_pause(rdram, ctx, a.object, vram::resident_home_pause_state);
    } else {
        store_u16(rdram, a.object + kCounter, 0);
        wander_step(rdram, ctx, a.object);
        turn_toward_target(rdram, ctx, a.object);
    }
    animate(rdram, ctx, a);
}

// Modes 10 and 11. Entering the home area: the sound when seen on every frame
// of the blend toward reference 1; leaving it: the blend toward reference 2.
void resident_guard(uint8_t* rdram, vuderu_context* ctx, uint32_t home_test) {
    const Actor a = actor_of(rdram, ctx, "resident_guard (a guard state)");
    if (!a.ok() || talk_check(rdram, ctx, a.object) || !may_act(rdram, ctx, a.object)) return;
    if (player_in_home(rdram, ctx, a.object, home_test)) {
        if (load_u8(rdram, a.object + kInHome) == 0) {
            restart_blend(rdram, a.object);
            call(rdram, ctx, vram::object_sound_if_seen, a.object);
        }
        if (blend_gate(rdram, ctx, a, kAnimRef1, 10)) return;
        turn_toward_player(rdram, ctx, a, static_cast<int16_t>(3 * turn_step(rdram, a.object)));
        store_u8(rdram, a.object + kInHome, 1);
    } else {
        if (load_u8(rdram, a.object + kInHome) == 1) restart_blend(rdram, a.object);
        if (blend_gate(rdram, ctx, a, kAnimRef2, 10)) return;
        wander_step(rdram, ctx, a.object);
        turn_toward_target(rdram, ctx, a.object);
        store_u8(rdram, a.object + kInHome, 0);
    }
    animate(rdram, ctx, a);
}

}  // namespace game::field
