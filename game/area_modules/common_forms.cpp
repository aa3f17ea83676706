/*
 * Shared bodies for object state routines. Each state takes its object from arg0, calls kernel or
 * field-script routines by address, and moves on by passing the next state to object_set_state;
 * state_kind_actor_create instead hands `ready` to the actor creation. The waiting states install
 * nothing while their test fails, so they rely on being run again. script_object_signal and
 * cast_fade_begin find their object through a word in memory, and the first writes the countdown
 * that state_signal_kind_load waits on.
 */
#include "game/area_modules/common_forms.h"

#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/core.h"
#include "game/vram/field_objects.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_modules {
namespace fo = ::game::field_objects::vram;
using namespace common;  // NOLINT

void state_cast_wait(uint8_t* rdram, vuderu_context* ctx, uint32_t next) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, fo::field_script_cast_ready, o) != 0) call(rdram, ctx, vram::object_set_state, o, next);
}

void state_script_run(uint8_t* rdram, vuderu_context* ctx, uint32_t next) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, fo::field_script_run, o) != 0) call(rdram, ctx, vram::object_set_state, o, next);
}

void state_script_start(uint8_t* rdram, vuderu_context* ctx, uint32_t script, uint32_t next) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, vram::object_set_freezable, o);
    call(rdram, ctx, fo::field_script_init, o, script);
    // Both slot words are in place before the cast test below, whose answer is dropped;
    // state_cast_wait is the form that acts on it. Slot 1's word lies at 0x801BCC78 + 24 =
    // 0x801BCC90.
    store_u32(rdram, cast_slot(0), o);
    store_u32(rdram, cast_slot(1), load_u32(rdram, kClass0Parent));
    call(rdram, ctx, fo::field_script_cast_ready, o);
    call(rdram, ctx, vram::object_set_state, o, next);
}

void state_handover(uint8_t* rdram, vuderu_context* ctx, uint32_t target) {
    call(rdram, ctx, vram::object_set_state, arg0(ctx), target);
}

void state_kind_files_wait(uint8_t* rdram, vuderu_context* ctx, uint16_t kind, uint32_t next) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, vram::load_object_kind, o, vram::release_kind_actor, load_u16(rdram, o + kParameter), kind) != 0)
        call(rdram, ctx, vram::object_set_state, o, next);
}

void state_kind_actor_create(uint8_t* rdram, vuderu_context* ctx, uint16_t kind, uint32_t ready) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, vram::object_set_freezable, o);
    // Both routine words are stored before the creation call, so they already stand in the object
    // when the kernel takes it over.
    store_u32(rdram, o + kRoutineA, vram::actor_routine_a);
    store_u32(rdram, o + kRoutineC, vram::actor_routine_c);
    call_args(rdram, ctx, vram::create_kind_actor_default, {o, kind, 0, 4, ready});
}

void state_signal_kind_load(uint8_t* rdram, vuderu_context* ctx, uint32_t next) {
    const uint32_t o = arg0(ctx);
    // The count is only a gate here. Because it is not cleared, a load that takes several frames
    // passes the gate again on each run.
    if (load_u16(rdram, o + kCountdown) == 0) return;
    if (call(rdram, ctx, vram::load_object_kind, o, vram::kind_release_routine, load_u16(rdram, o + kParameter),
             kSignalKind) != 0)
        call(rdram, ctx, vram::object_set_state, o, next);
}

void script_object_signal(uint8_t* rdram, vuderu_context*, Site at, uint32_t signal_word) {
    // `signal_word` is the address of a pointer, so the object is whichever one stands there at
    // the moment of the call.
    const uint32_t o = load_u32(rdram, signal_word);
    if (present_or_skip(o, "script_object_signal", at.vram, "the signalled object", 0xB4))
        store_u16(rdram, o + kCountdown, 1);
}

void cast_fade_begin(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t cast_word) {
    const uint32_t o = load_u32(rdram, cast_word);
    if (present_or_skip(o, "cast_fade_begin", at.vram, "the cast member", 0xB4))
        call_args(rdram, ctx, vram::screen_fade_begin, {o, 0, 0, 0, 15, 0, 2, 0});
}

void state_flag_sound_wait(uint8_t* rdram, vuderu_context* ctx, uint16_t flag, uint16_t sound, uint32_t next) {
    const uint32_t o = arg0(ctx);
    // Sound and state change share the run that finds the flag set, so waiting frames make no
    // sound.
    if (call(rdram, ctx, vram::event_flag_test, flag) == 0) return;
    call(rdram, ctx, vram::sound_play_twin, sound);
    call(rdram, ctx, vram::object_set_state, o, next);
}

}  // namespace game::area_modules
