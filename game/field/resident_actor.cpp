// The resident field actor: its set-up by the placement's mode byte, the steps
// its states share, and the states of modes 0-4, 7 and 12 and above: waiting
// until it faces the player, wandering about its placement point (turning to
// the player while it notices it, with a pause now and then), and watching.
// Every state ends in the talk start or the pose hold.
#include "game/field/actor_type_forms.h"
#include "game/field/resident_steps.h"
#include "game/records/kernel_records.h"
#include "game/support/report_name.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/field_effects.h"
#include "game/vram/state.h"

namespace game::field {

namespace resident {

namespace v = ::game::vram;

// On success the state has already been replaced, so the wander and watch states return at once
// and nothing later in their frame can overwrite the talk camera state.
bool talk_check(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    if (!player_in_talk_reach(rdram, ctx, object)) return false;
    store_u8(rdram, object + kRelation, static_cast<uint8_t>(call(rdram, ctx, vram::object_facing_relation, object)));
    call(rdram, ctx, vram::actor_talk_begin, object);
    set_state(rdram, ctx, object, callee::actor_talk_camera_close);
    return true;
}

// Accepts any non-zero answer, while pose_check below insists on exactly 1.
bool may_act(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    return call(rdram, ctx, vram::object_may_act, object) != 0;
}

bool pose_check(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    // The mask is asked first; when it refuses, object_may_act is not called at all.
    if (call(rdram, ctx, vram::placement_mask_allows, object) != 1 ||
        call(rdram, ctx, vram::object_may_act, object) != 1)
        return false;
    restart_blend(rdram, object);
    set_state(rdram, ctx, object, callee::actor_pose_hold);
    return true;
}

// Gives the caller no sign that the state changed: the wander state still animates once more after
// this.
void sound_and_pause(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t pause) {
    restart_blend(rdram, object);
    call(rdram, ctx, vram::object_sound_if_seen, object);
    set_state(rdram, ctx, object, pause);
}

void maybe_pause(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t pause) {
    // The value before the increment is the one tested, so the 0 left by the set-up can pause on
    // the first noticing frame, then 60, 120 and so on. A pause at 60 leaves 61 stored, so coming
    // back does not test the same multiple again. The halfword wraps from 65535 to 0, which puts
    // the tests at 65520 and 0 only 16 frames apart.
    const uint16_t c = load_u16(rdram, object + kCounter);
    store_u16(rdram, object + kCounter, static_cast<uint16_t>(c + 1));
    // The random number is drawn only on a multiple of 60; other frames make no call.
    if (c % 60 == 0 && static_cast<int32_t>(call(rdram, ctx, v::random_number, 3)) < 2)
        sound_and_pause(rdram, ctx, object, pause);
}

void turn_toward_player(uint8_t* rdram, vuderu_context* ctx, const Actor& a, int16_t step) {
    // Only x and z are passed on, as raw float bits in integer argument words; the height plays no
    // part.
    const Vec p = position(rdram, a.player);
    call(rdram, ctx, vram::object_turn_toward_point, a.object, static_cast<uint32_t>(step), f32_bits(p[0]),
         f32_bits(p[2]));
}

void turn_toward_target(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    // The target is kept as signed whole units and widened to float here. The wander state calls
    // wander_step first, so this reads the halfwords as that step leaves them.
    const float x = static_cast<float>(load_s16(rdram, object + kTargetX));
    const float z = static_cast<float>(load_s16(rdram, object + kTargetZ));
    call(rdram, ctx, vram::object_turn_toward_point, object, static_cast<uint32_t>(turn_step(rdram, object)),
         f32_bits(x), f32_bits(z));
}

void wander_step(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    call(rdram, ctx, vram::object_wander_target_step, object, load_u16(rdram, object + kRange));
}

}  // namespace resident

using namespace resident;

namespace {
// Code file 10's data read by the set-up.
constexpr uint32_t kRef2Template = 0x80216E88, kRef1Template = 0x80216EF4, kIdleOfKinds87To89 = 0x80216F00;
constexpr uint32_t kWaitPartsVector = 0x80216E7C;
constexpr uint32_t kRate2 = 0x80218C94, kRate3 = 0x80218C98, kRate9 = 0x80218C9C;

// Copies three words, the 12 bytes of one animation reference; both addresses are in emulated
// memory.
void copy_words(uint8_t* rdram, uint32_t to, uint32_t from) {
    for (uint32_t i = 0; i < 12; i += 4) store_u32(rdram, to + i, load_u32(rdram, from + i));
}
}  // namespace

// Fields, animation references and the first state by the mode byte (+0x19).
void resident_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const uint32_t placement = load_u32(rdram, object + kPlacement);
    const uint16_t kind = load_u16(rdram, placement + 0x02);
    restart_blend(rdram, object);
    // ORed in, so flags already set on the object survive.
    store_u32(rdram, object + kFlags, load_u32(rdram, object + kFlags) | 0xB00);
    const uint8_t shape[] = {5, 18, 5, 0, 0};
    for (uint32_t i = 0; i < 5; ++i) store_u8(rdram, object + 0x4C + i, shape[i]);
    store_u32(rdram, object + 0x54, 0xE0);
    store_u16(rdram, object + kTurnStep, 100);
    store_u8(rdram, object + kNoticeCountdown, 0);
    store_u16(rdram, object + kCounter, 0);
    // A talk radius already present is kept; 0 stands for the default of 20.
    if (load_u8(rdram, object + kTalkRadius) == 0) store_u8(rdram, object + kTalkRadius, 20);
    const uint8_t b = load_u8(rdram, placement + 0x1A);
    // One placement byte feeds both the wander range and the home size: 25 gives 25 for each, and
    // 0 gives 40 for each.
    store_u16(rdram, object + kRange, b != 0 ? b : 40);
    store_u8(rdram, object + kHomeSize, b != 0 ? b : 40);
    // The templates go in whole before their first word is replaced by the model variant's
    // animation and before the modes below replace the third; copying later would undo both. The
    // references sit at fixed addresses, not in the object, so each resident's set-up writes the
    // same ones.
    copy_words(rdram, kAnimRef2, kRef2Template);
    copy_words(rdram, kAnimRef1, kRef1Template);
    store_u32(rdram, kAnimRef2, call(rdram, ctx, field_effects::vram::model_variant_animation, object, 2));
    store_u32(rdram, kAnimRef1, call(rdram, ctx, field_effects::vram::model_variant_animation, object, 1));
    // Replaces the idle reference that the pause states blend toward; other kinds leave it as it
    // stands.
    if (kind >= 87 && kind <= 89) copy_words(rdram, actor_var::actor_idle_anim, kIdleOfKinds87To89);

    // Modes that choose no state of their own, mode 2 among them, keep this one.
    uint32_t first = vram::resident_wander_state;
    switch (load_u8(rdram, placement + 0x19)) {
    case 2:
        store_u32(rdram, kAnimRef2 + 8, load_u32(rdram, kRate2));
        store_u16(rdram, object + kTurnStep, 300);
        break;
    case 3:
        // Reference 1 is changed here, not 2, because the watch state blends toward reference 1.
        store_u32(rdram, kAnimRef1 + 8, load_u32(rdram, kRate3));
        store_u16(rdram, object + kTurnStep, 300);
        first = vram::resident_watch_state;
        break;
    case 5:
    case 6:
        // Overwrites the 0 stored above: the pacing state uses this counter as a start delay and
        // counts it down, where the wander state counts up.
        store_u16(rdram, object + kCounter, load_u8(rdram, placement + 0x19) == 5 ? 40 : 5);
        store_u8(rdram, object + kNoticing, 0);
        first = vram::resident_pace_state;
        break;
    case 7:
        store_u8(rdram, object + kNoticing, 0);
        call_args(rdram, ctx, v::set_parts_vector,
                  {parts, load_u32(rdram, kWaitPartsVector), load_u32(rdram, kWaitPartsVector + 4),
                   load_u32(rdram, kWaitPartsVector + 8), 0x1FFFFF});
        call(rdram, ctx, v::model_animate, parts, load_u32(rdram, object + kSlot));
        first = vram::resident_wait_state;
        break;
    case 8:
        // Modes 8 to 11 all take this step, since their states test the player against the home
        // area.
        call(rdram, ctx, vram::object_home_from_placement, object);
        store_u16(rdram, object + kTurnStep, 200);
        first = vram::resident_home_watch_state;
        break;
    case 9:
        store_u32(rdram, kAnimRef2 + 8, load_u32(rdram, kRate9));
        store_u16(rdram, object + kTurnStep, 300);
        call(rdram, ctx, vram::object_home_from_placement, object);
        first = vram::resident_home_watch_state;
        break;
    case 10:
        call(rdram, ctx, vram::object_home_from_placement, object);
        first = vram::resident_guard_circle_state;
        break;
    case 11:
        call(rdram, ctx, vram::object_home_from_placement, object);
        first = vram::resident_guard_square_state;
        break;
    default:  // 0, 1, 4, 12-255
        break;
    }
    // Only recorded in the object; the set-up does not install the state itself.
    store_u32(rdram, object + kFirstState, first);
}

// Mode 7: animates until it faces the player, then wanders; the talk check
// comes after and wins when both hold.
void resident_wait_state(uint8_t* rdram, vuderu_context* ctx) {
    const Actor a = actor_of(rdram, ctx, GAME_REPORT_NAME(resident_wait_state));
    animate(rdram, ctx, a);
    if (call(rdram, ctx, vram::object_faces_player, a.object, 10) != 0) {
        restart_blend(rdram, a.object);
        set_state(rdram, ctx, a.object, vram::resident_wander_state);
    }
    talk_check(rdram, ctx, a.object);
}

// Turns to the player while it notices it (a pause on a chance of 2 in 3 every
// 60th frame), else toward its wander target.
void resident_wander_state(uint8_t* rdram, vuderu_context* ctx) {
    const Actor a = actor_of(rdram, ctx, GAME_REPORT_NAME(resident_wander_state));
    // Either check has installed a new state when it returns true, so the frame must end here. The
    // pose check comes first and wins when both would fire.
    if (!a.ok() || pose_check(rdram, ctx, a.object) || talk_check(rdram, ctx, a.object)) return;
    // While the object may not act or is still blending, noticing, turning and animating all wait.
    if (!may_act(rdram, ctx, a.object) || blend_gate(rdram, ctx, a, kAnimRef2, 10)) return;
    // Runs before the flag is read, so a change it makes counts on this same frame.
    call(rdram, ctx, vram::object_notice_step, a.object);
    if (load_u8(rdram, a.object + kNoticing) != 0) {
        turn_toward_player(rdram, ctx, a, turn_step(rdram, a.object));
        maybe_pause(rdram, ctx, a.object, vram::resident_pause_state);
    } else {
        wander_step(rdram, ctx, a.object);
        turn_toward_target(rdram, ctx, a.object);
    }
    animate(rdram, ctx, a);
}

// The pause states: the idle pose facing the player, then back.
void resident_pause(uint8_t* rdram, vuderu_context* ctx, uint32_t back) {
    const Actor a = actor_of(rdram, ctx, "resident_pause (a pause state)");
    // A talk can cut the pause short; the pose check is not made here.
    if (talk_check(rdram, ctx, a.object)) return;
    call(rdram, ctx, v::object_face_player, a.object, 256);
    // The pause has no timer of its own: it lasts until the blend toward the idle reference
    // returns 0.
    if (blend_step(rdram, ctx, a, actor_var::actor_idle_anim, 10) == 0) {
        // The state returned to blends toward a different reference, so it needs a fresh blend
        // rather than the one just finished.
        restart_blend(rdram, a.object);
        set_state(rdram, ctx, a.object, back);
    }
}

// Mode 3: turns toward the player.
void resident_watch_state(uint8_t* rdram, vuderu_context* ctx) {
    const Actor a = actor_of(rdram, ctx, GAME_REPORT_NAME(resident_watch_state));
    if (!a.ok() || pose_check(rdram, ctx, a.object) || talk_check(rdram, ctx, a.object)) return;
    if (!may_act(rdram, ctx, a.object) || blend_gate(rdram, ctx, a, kAnimRef1, 10)) return;
    // Turns on every frame that gets this far, without a notice step or a wander target.
    turn_toward_player(rdram, ctx, a, turn_step(rdram, a.object));
    animate(rdram, ctx, a);
}

}  // namespace game::field
