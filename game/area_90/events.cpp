// File 22's events A-F: their set-ups (the trigger, the script, its cast and
// signal words) and runners (the camera snapshot, the exits, the encounter),
// and the black fades their scripts call.
#include "game/area_90/events.h"
#include "game/area_modules/area_kit.h"
#include "game/area_modules/common_forms.h"
#include "game/field/class_spawn.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_90.h"
#include "game/vram/core.h"
#include "game/vram/field_objects.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_90 {
namespace gv = ::game::vram;
namespace fo = ::game::field_objects::vram;
namespace am = ::game::area_modules;
namespace cm = ::game::area_modules::common;

namespace {
constexpr uint32_t kReleaseByKind = 0x80127014, kFrameBegin = 0x8012E5B0, kFrameEnd = 0x8012E6BC;
constexpr uint32_t kClass346Parent = 0x801BBC34, kEventBMark = 0x801BC792;
constexpr uint32_t kKernelHalfword = 0x80089354, kFadeRunning = 0x801BBD54, kFadeMode = 0x801BBD4D;
constexpr uint32_t kEncounterAfter = 0x801BBF94;

// One line the first time a guarded write is skipped.
void say_once(cvlog::Limiter& said, const char* what) {
    if (said.allow()) game_report("%s", what);
}
// False while there is no player object or while its byte +0x63 is zero. The set-ups that test it
// return before installing another state, so a later call finds the event still waiting.
bool player_ready(uint8_t* rdram) {
    const uint32_t p = load_u32(rdram, gs::at(gs::player_object));
    return p != 0 && load_u8(rdram, p + 0x63) != 0;
}
void install(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t state) { call(rdram, ctx, gv::object_set_state, o, state); }
void script(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t at) {
    call(rdram, ctx, fo::field_script_init, o, at);
}
void parent_in_slot_1(uint8_t* rdram) { store_u32(rdram, cm::cast_slot(1), load_u32(rdram, cm::kClass0Parent)); }
// The event object made the actor of its placement's kind, `ready` once its model exists.
void actor_turn(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t side, uint32_t ready) {
    // Both frame routines are stored on the object before the actor is requested from it.
    store_u32(rdram, o + cm::kRoutineA, kFrameBegin);
    store_u32(rdram, o + cm::kRoutineC, kFrameEnd);
    // An object without a placement asks for kind 0, rather than reading a halfword through a null
    // pointer.
    const uint32_t placement = load_u32(rdram, o + am::obj::placement);
    const uint16_t kind = placement != 0 ? load_u16(rdram, placement + 0x02) : 0;
    call_args(rdram, ctx, gv::create_kind_actor_default, {o, kind, 2, side, ready});
}
void change(uint8_t* rdram, vuderu_context* ctx, uint32_t type, uint32_t area, uint32_t b1, uint32_t b2, uint32_t b5) {
    call_args(rdram, ctx, gv::func_8012FE50_1028620, {type, area, b1, b2, b5});
}
}  // namespace

// Both gates come before anything is stored, so a call that fails either one leaves the event as
// it was. Past them, the object becomes an actor, its script is set up, and the cast slots and
// signal words are filled for that script.
void file22_event_a_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!player_ready(rdram)) return;
    if (call(rdram, ctx, gv::request_kind_resources, o, kReleaseByKind) == 0) return;
    // Paired with restore_sound_players in file22_event_a_run, which runs once the script has
    // ended.
    call(rdram, ctx, gv::save_sound_players);
    call(rdram, ctx, gv::object_set_freezable, o);
    actor_turn(rdram, ctx, o, 4, vram::state_cast_wait_80240AD4);
    script(rdram, ctx, o, 0x80248D98);
    store_u32(rdram, cm::cast_slot(0), o);
    parent_in_slot_1(rdram);
    const uint32_t spawned = field::spawn_in_class(rdram, ctx, o, 0x80248ADC, 3);
    // Stored even when the spawn returned 0, so slot 2 then holds null and not a pointer left by
    // an earlier scene.
    store_u32(rdram, cm::cast_slot(2), spawned);
    static cvlog::Limiter no_spawn{1};
    if (spawned == 0) say_once(no_spawn, "file22_event_a_setup: no class-3 object made; nothing written through it");
    am::number_made(rdram, spawned, o);
    // The new child hangs under the object whose pointer is kept at kClass346Parent, not under the
    // event. It becomes signal word A, while the event itself is signal word B.
    const uint32_t beacon = call(rdram, ctx, gv::object_create_child, load_u32(rdram, kClass346Parent), 0x80248AF0);
    store_u32(rdram, cm::kSignalA, beacon);
    store_u32(rdram, cm::kSignalB, o);
    am::number_made(rdram, beacon, o);
}

// First half of event B: it only asks for the actor. The script and the cast wait for
// file22_event_b_ready, which is handed over as the state to enter once the model exists.
void file22_event_b_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // Written ahead of both gates, so the mark is set even on calls that go no further.
    store_u8(rdram, kEventBMark, 1);
    if (!player_ready(rdram)) return;
    if (call(rdram, ctx, gv::request_kind_resources, o, kReleaseByKind) == 0) return;
    actor_turn(rdram, ctx, o, 3, vram::file22_event_b_ready);
}

// Second half of event B. Installing the wait state last takes the object out of this routine, so
// the script is not set up a second time.
void file22_event_b_ready(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::object_set_freezable, o);
    script(rdram, ctx, o, 0x8024BCD8);
    store_u32(rdram, cm::cast_slot(0), o);
    store_u32(rdram, cm::kSignalB, o);
    parent_in_slot_1(rdram);
    install(rdram, ctx, o, vram::state_cast_wait_80241764);
}

// Waits on event flag 499 alone, without the player test the other set-ups make. 499 is also the
// number file22_event_b_encounter leaves in kEncounterAfter.
void file22_event_c_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::event_flag_test, 499) == 0) return;
    call(rdram, ctx, gv::object_set_freezable, o);
    script(rdram, ctx, o, 0x8024E67C);
    parent_in_slot_1(rdram);
    install(rdram, ctx, o, vram::state_cast_wait_8024187C);
}

void file22_event_d_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // The player is tested first, so flag 578 is not even read until the player is ready.
    if (!player_ready(rdram) || call(rdram, ctx, gv::event_flag_test, 578) != 0) return;
    // Set before the script starts, which makes the event run once: any later set-up finds 578 set
    // and returns.
    call(rdram, ctx, gv::event_flag_set, 578);
    call(rdram, ctx, gv::object_set_freezable, o);
    script(rdram, ctx, o, 0x8024F414);
    parent_in_slot_1(rdram);
    install(rdram, ctx, o, vram::state_cast_wait_80241AB8);
}

// Runs once per call until the script reports its end with a nonzero result, then gives back the
// saved sound players and goes idle.
void file22_event_a_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // Copies the floats at +4, +8 and +12 of the first part's state to snapshot words +12, +16 and
    // +20, so the snapshot follows this object. With no part state the old words stay, and the
    // script still runs.
    if (const uint32_t s = am::first_part_state(rdram, o, "file22_event_a_run", vram::file22_event_a_run))
        for (uint32_t i = 0; i < 3; ++i)
            store_u32(rdram, am::kCameraSnapshot + 12 + 4 * i, static_cast<uint32_t>(am::thousandths(load_f32(rdram, s + 4 + 4 * i))));
    if (call(rdram, ctx, fo::field_script_run, o) == 0) return;
    call(rdram, ctx, gv::restore_sound_players);
    install(rdram, ctx, o, vram::state_idle_80240BB8);
}

void file22_event_b_encounter(uint8_t* rdram, vuderu_context* ctx) {
    // A zero result means no encounter has started: neither the sound nor the number 499 goes out,
    // and the state stays the same.
    if (call(rdram, ctx, gv::encounter_start, arg0(ctx)) == 0) return;
    call(rdram, ctx, gv::sound_play_twin, 7);
    store_u16(rdram, kEncounterAfter, 499);
}

// The area change is left to file22_exit_to_240 as a state of its own, whereas events::exit_run
// makes its change in the same call that sees the script end.
void file22_event_c_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    am::camera_snapshot(rdram);
    if (call(rdram, ctx, fo::field_script_run, o) != 0) install(rdram, ctx, o, vram::file22_exit_to_240);
}

void file22_exit_to_240(uint8_t* rdram, vuderu_context* ctx) { change(rdram, ctx, 16, 240, 0, 1, 0); }

namespace events {

// Shared by events E and F. hides_listed also tells the two apart when a missing player part is
// reported. Nothing is written until the distance test passes, so the trigger can be polled.
void near_setup(uint8_t* rdram, vuderu_context* ctx, const Near* e) {
    const uint32_t o = arg0(ctx);
    if (!player_ready(rdram)) return;
    const char* name = e->hides_listed ? "file22_event_e_setup" : "file22_event_f_setup";
    const uint32_t p = am::player_root_state(rdram, name, e->hides_listed ? vram::file22_event_e_setup : vram::file22_event_f_setup);
    if (p == 0) return;
    // The height is read from memory for both events. z comes from memory only when z_at is
    // nonzero: E has z_at 0 and uses -25.0, F reads the float at 0x80252570.
    const float dx = e->x - load_f32(rdram, p + 4), dy = load_f32(rdram, e->y_at) - load_f32(rdram, p + 8),
                dz = (e->z_at != 0 ? load_f32(rdram, e->z_at) : e->z) - load_f32(rdram, p + 12);
    // Compares squares, 30.0 * 30.0 = 900.0, and so needs no square root. Offsets of 20, 10 and 20
    // give 400 + 100 + 400 = 900, which still triggers.
    if (dx * dx + dy * dy + dz * dz > 900.0f) return;
    call(rdram, ctx, gv::field_mode_claim, 0);
    script(rdram, ctx, o, e->script);
    store_u32(rdram, cm::kSignalA, o);
    parent_in_slot_1(rdram);
    if (e->hides_listed) {
        if (const uint32_t listed = call(rdram, ctx, gv::get_listed_object, 0); listed != 0) {
            // Only the byte at +0x22 depends on the first entry being there; the object's word
            // +0x74 is cleared either way.
            if (const uint32_t first = load_u32(rdram, listed + 0x24)) store_u8(rdram, first + 0x22, 0);
            store_u32(rdram, listed + 0x74, 0);
        } else {
            static cvlog::Limiter no_listed{1};
            say_once(no_listed, "file22_event_e_setup: no listed object 0; nothing switched off");
        }
    }
    install(rdram, ctx, o, e->next);
}

// Takes the camera snapshot before each script step, the last one included. A zero from the script
// means it is still running; the first nonzero result leads straight to the area change, 96 for E
// and 97 for F.
void exit_run(uint8_t* rdram, vuderu_context* ctx, const Exit* e) {
    const uint32_t o = arg0(ctx);
    am::camera_snapshot(rdram);
    if (call(rdram, ctx, fo::field_script_run, o) == 0) return;
    if (e->marks) store_u16(rdram, gs::at(0x02), 2);
    change(rdram, ctx, 16, e->area, 1, 6, 2);
}

// The steps are chosen by the record: kFadeA resets the kernel halfword and fade bytes, kFadeB
// marks the game state and plays the sound, kFadeC only plays the sound. All of them end in the
// same fade call.
void fade_out(uint8_t* rdram, vuderu_context* ctx, const Fade* f) {
    if (f->clears_running) {
        store_u16(rdram, kKernelHalfword, 2);
        store_u8(rdram, kFadeRunning, 0);
        store_u8(rdram, kFadeMode, 0);
    }
    if (f->marks) store_u16(rdram, gs::at(0x02), 2);
    if (f->sound) call(rdram, ctx, gv::sound_play_twin, 7);
    // f->parent is the address of a word, not an object. The pointer is read at the moment of the
    // call, so the event must have filled that word first.
    call_args(rdram, ctx, gv::screen_fade_begin, {load_u32(rdram, f->parent), 0, 0, 0, 15, 0, f->mode, 0});
}

}  // namespace events
}  // namespace game::area_90
