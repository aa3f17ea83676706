// The main object's routines around a change of area: the entry and exit
// effects, the running, entry-wait and exit-wait routines, and the transition
// dispatcher that picks the next routine by the transition class.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/main_callees.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game {

namespace {
using gs::at;

constexpr uint32_t kDisplayHold = 0x80089354;      // u16: 2 keeps the last picture
constexpr uint32_t kTransitionFade = 0x80089356;   // u16: a snapshot or pieces picture fades
constexpr uint32_t kPassCurrent = 0x8008D5D4;      // the object kept by the dispatcher
constexpr uint32_t kResetObjectTemplate = 0x80164E58;
constexpr uint32_t kClass3Template = 0x80162FC0;
constexpr uint32_t kSceneWithoutInput = 16;

enum : uint8_t { kModeEntryWait = 7, kModeRun = 8, kModeExitWait = 9 };

void display_hold(uint8_t* rdram, uint16_t v) { store_u16(rdram, kDisplayHold, v); }

// A fade over the whole screen in one grey level: direction 1 out, 2 in.
void fade(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t level, uint32_t direction) {
    call_args(rdram, ctx, vram::screen_fade_begin, {object, level, level, level, 15, 0, direction, 0});
}

uint32_t transition_effect(uint32_t effect) {
    return effect == 3 ? vram::spawn_effect_group : effect == 4 ? vram::spawn_effect_pair_a : vram::spawn_effect_pair_b;
}

// The per-frame services of the running routines: the seed is stirred once.
void stir_seed(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::random_number, load_u16(rdram, at(gs::frame_counter)) + 1234u);
}
}  // namespace

// a0 main object, a1 the gathered-part table: routine of the running game.
void main_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    store_u8(rdram, at(gs::area_phase), kModeRun);
    if (load_u16(rdram, at(gs::scene_id)) != kSceneWithoutInput)
        call(rdram, ctx, vram::frame_input_step, object, parts);
    call(rdram, ctx, vram::camera_quake_step);
    stir_seed(rdram, ctx);
    if (load_u8(rdram, at(gs::change_pending)) == 0) return;
    if (call(rdram, ctx, vram::start_transition_effect, object) != 0)
        call(rdram, ctx, vram::object_set_state, object, vram::main_exit_wait);
    else
        call(rdram, ctx, vram::func_80124D48_101D518, object);
}

// Waits for the exit fade, then hands over to the dispatcher.
void main_exit_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    call(rdram, ctx, vram::camera_quake_step);
    store_u8(rdram, at(gs::area_phase), kModeExitWait);
    call(rdram, ctx, vram::frame_input_step, object, parts);
    stir_seed(rdram, ctx);
    if (load_u8(rdram, at(gs::transition_running)) == 0) call(rdram, ctx, vram::func_80124D48_101D518, object);
}

// Waits for the entry fade, then the game runs.
void main_entry_wait(uint8_t* rdram, vuderu_context* ctx) {
    store_u8(rdram, at(gs::area_phase), kModeEntryWait);
    if (load_u8(rdram, at(gs::transition_running)) != 0) return;
    store_u16(rdram, at(gs::lighting_mode), 0);
    store_u8(rdram, at(gs::change_pending), 0);
    call(rdram, ctx, vram::object_set_state, arg0(ctx), vram::main_run);
}

// a0 main object: the actor entries are run and the pads' motors stop; the
// transition class picks the next start routine. Classes above 5 do nothing.
void func_80124D48_101D518(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    call(rdram, ctx, vram::save_field_actors);
    for (uint32_t pad = 0; pad < 4; ++pad) call(rdram, ctx, vram::rumble_motor_stop, pad);
    const uint32_t cls = load_u8(rdram, at(gs::transition_class));
    if (cls != 1) {
        store_u8(rdram, at(0x3A6), 0);
        store_u8(rdram, at(0x3A7), 0);
        for (uint32_t f = 0x3A8; f <= 0x3B4; f += 4) store_f32(rdram, at(f), 0.0f);
    }
    switch (cls) {
        case 0:
            call(rdram, ctx, vram::object_set_state, object, vram::start_area);
            return;
        case 2:
            call(rdram, ctx, vram::object_set_state, object, vram::area_select_start);
            return;
        case 5:
            call(rdram, ctx, vram::object_set_state, object, vram::new_game_start);
            return;
        case 3:
            store_u16(rdram, kTransitionFade, 0);
            display_hold(rdram, 0);
            call(rdram, ctx, vram::object_replace, object, kClass3Template);
            return;
        case 1:
        case 4: {
            const uint32_t kept = load_u32(rdram, kPassCurrent);
            if (kept != 0) call(rdram, ctx, vram::object_destroy, kept);
            const uint32_t fresh = call(rdram, ctx, vram::object_create, kResetObjectTemplate);
            store_u32(rdram, kPassCurrent, fresh);
            call(rdram, ctx, vram::object_set_state, fresh, vram::game_state_reset);
            return;
        }
        default:
            return;
    }
}

// a0 main object: the request's entry effect; v0 1 when one was started.
void area_entry_effect_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t effect = load_u8(rdram, at(gs::entry_effect));
    switch (effect) {
        case 1:
        case 2:
            display_hold(rdram, 2);
            call(rdram, ctx, vram::screen_fade_reset);
            store_u8(rdram, at(gs::transition_running), 0);
            fade(rdram, ctx, object, effect == 1 ? 0 : 255, 2);
            return set_v0(ctx, 1);
        case 3:
        case 4:
        case 5:
            display_hold(rdram, 0);
            call(rdram, ctx, transition_effect(effect), object, 0);
            return set_v0(ctx, 1);
        case 6:
            display_hold(rdram, 2);
            return set_v0(ctx, 0);
        default:
            display_hold(rdram, 0);
            return set_v0(ctx, 0);
    }
}

void main_mode_get(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u8(rdram, at(gs::area_phase))); }

}  // namespace game
