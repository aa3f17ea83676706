// Code file 18's small chains after its event scene: triggers A-D that play
// field scripts as actors, the exit pair that spins and sends the player to
// area 56, the proximity trigger and the encounter's closing sounds.
#include "game/area_50/arena_globals.h"
#include "game/area_50/event_scene.h"
#include "game/area_modules/area_kit.h"
#include "game/area_modules/common_forms.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/vram/area_50.h"
#include "game/vram/core.h"
#include "game/vram/field_objects.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_50 {
namespace gv = ::game::vram;
namespace fo = ::game::field_objects::vram;
namespace am = ::game::area_modules;
using namespace am::common;  // NOLINT
namespace {
// Drives objects through short chains of states: a routine takes its object from arg0, returns
// while its condition fails so that it is tried again, and otherwise hands object_set_state the
// next routine. The script triggers wait for their kind resources, create an actor together with
// the state it goes on to, fill the shared cast slots and run a field script. The pair, the
// proximity trigger and the encounter chain need no actor; they work from a signal halfword, the
// player's distance and the encounter flag. Counts live in the object itself, while the cast slots
// sit at fixed addresses.
constexpr uint32_t kScriptA = 0x802545D0, kScriptB = 0x80255FFC, kScriptD = 0x80257D5C, kScriptNear = 0x80258BE4;
constexpr uint32_t kCompanionTemplate = 0x8024F768;
constexpr uint32_t kThousandths = 0x801BCC54;
constexpr uint32_t kPairHeight0 = 0x8025BE60, kPairHeight1 = 0x8025BE64, kNearX = 0x8025BE68, kFarX = 0x8025BE6C;
constexpr uint32_t kExitWord = 0x801BBBF6;
// Offsets into three different records: kReady is a byte of the player object, kGo a u16 of the
// trigger object and kSpin a u16 of a part's compact state. kGo has two uses: the pair reads it as
// a start signal, the encounter chain as a frame count.
constexpr uint32_t kReady = 0x63, kGo = 0x90, kSpin = 0x10;
constexpr uint16_t kPairKind = 968, kExitArea = 56, kEncounterCount = 24;

// The player object's ready byte; no player object is reported once and waits.
bool player_ready(uint8_t* rdram, const char* name, uint32_t at) {
    const uint32_t p = load_u32(rdram, gs::at(gs::player_object));
    // The null test has to stay on the left: the byte is loaded only once present_or_skip has
    // accepted the pointer.
    return present_or_skip(p, name, at, "the player object", 0xB4) && load_u8(rdram, p + kReady) != 0;
}
void actor_routines(uint8_t* rdram, uint32_t o) {
    store_u32(rdram, o + kRoutineA, gv::actor_routine_a);
    store_u32(rdram, o + kRoutineC, gv::actor_routine_c);
}
// The kind is the second halfword of the object's placement record, so the object needs a valid
// placement pointer. The setups that call this set no state afterwards; the routine passed as
// `ready` is the only onward state they name.
void make_actor(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint8_t side, uint32_t ready) {
    const uint16_t kind = load_u16(rdram, load_u32(rdram, o + am::obj::placement) + 2);
    call_args(rdram, ctx, gv::create_kind_actor_default, {o, kind, 2, side, ready});
}
bool resources(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    return call(rdram, ctx, gv::request_kind_resources, o, gv::release_kind_actor) != 0;
}
// Slot 0 is the trigger's own object, slot 1 whatever kClass0Parent holds at this moment. The
// slots do not depend on the object, so a later cast replaces an earlier one.
void cast(uint8_t* rdram, uint32_t o) {
    store_u32(rdram, cast_slot(0), o);
    store_u32(rdram, cast_slot(1), load_u32(rdram, kClass0Parent));
}
void set_state(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t next) { call(rdram, ctx, gv::object_set_state, o, next); }
// The squared distance from the player's root part to (x, 300.0, 276.0), in
// single; false (reported once) while there is no root part state.
bool player_distance(uint8_t* rdram, float x, const char* name, uint32_t at, float& d) {
    const uint32_t s = am::player_root_state(rdram, name, at);
    if (s == 0) return false;
    const float dx = x - load_f32(rdram, s + am::compact::x), dy = 300.0f - load_f32(rdram, s + am::compact::y),
                dz = 276.0f - load_f32(rdram, s + am::compact::z);
    // Left squared, so limits must be squared too: a player 20 units off in z alone gives 400, one
    // 40 units off gives 1600. On the false return d is not written.
    d = dx * dx + dy * dy + dz * dz;
    return true;
}
}  // namespace

void file18_trigger_a_files_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // The player test comes first, so no resources are requested before the player is ready. Sound
    // 84 plays once, since the state changes in the same pass.
    if (!player_ready(rdram, "file18_trigger_a_files_wait", vram::file18_trigger_a_files_wait) || !resources(rdram, ctx, o))
        return;
    call(rdram, ctx, gv::sound_play, 84);
    set_state(rdram, ctx, o, vram::file18_trigger_a_setup);
}

void file18_trigger_a_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::object_set_freezable, o);
    call(rdram, ctx, fo::field_script_init, o, kScriptA);
    actor_routines(rdram, o);
    make_actor(rdram, ctx, o, 4, vram::file18_cast_prime_80241CA0);
    cast(rdram, o);
}

// Shared body for states that differ only in what follows them. The script must already be
// initialised and the cast slots filled, as trigger A's setup does, because this only reports the
// cast ready and moves on.
void cast_prime(uint8_t* rdram, vuderu_context* ctx, uint32_t next) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, fo::field_script_cast_ready, o);
    set_state(rdram, ctx, o, next);
}

void file18_trigger_a_script(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // A nonzero result ends the script and picks the release state, but the routine carries on, so
    // the focus point is still converted on that last pass.
    if (call(rdram, ctx, fo::field_script_run, o) != 0) set_state(rdram, ctx, o, gv::release_kind_actor);
    if (load_u32(rdram, arena::second_actor) == 0) return;
    // Three floats become whole thousandths, cut toward zero: 1.5 is stored as 1500 and -2.0004 as
    // -2000. The product is taken in double, which holds a float times 1000 exactly, so only the
    // truncation loses anything.
    for (uint32_t i = 0; i < 3; ++i)
        store_u32(rdram, kThousandths + 4 * i,
                  static_cast<uint32_t>(mips::trunc_w(static_cast<double>(load_f32(rdram, arena::focus_point + 4 * i)) * 1000.0)));
}

void file18_trigger_b_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::object_set_freezable, o);
    if (!resources(rdram, ctx, o)) return;
    const uint32_t t = kCompanionTemplate;
    // Spawned after the resource test, so retries create no extra companions. Five consecutive
    // template words go between the parent object and the final 5, and the result is kept at the
    // fixed address kSignalA, not in the object.
    const uint32_t companion = call_args(rdram, ctx, gv::spawn_object_in_class,
                                         {o, load_u32(rdram, t), load_u32(rdram, t + 4), load_u32(rdram, t + 8),
                                          load_u32(rdram, t + 12), load_u32(rdram, t + 16), 5});
    store_u32(rdram, kSignalA, companion);
    actor_routines(rdram, o);
    make_actor(rdram, ctx, o, 4, vram::file18_trigger_b_script_start);
}

// Entered through the actor's ready state. Unlike triggers A and D, which initialise their script
// in setup, B does so here, then fills the cast and reports it ready in the same pass.
void file18_trigger_b_script_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, fo::field_script_init, o, kScriptB);
    cast(rdram, o);
    call(rdram, ctx, fo::field_script_cast_ready, o);
    set_state(rdram, ctx, o, vram::state_script_run_80241F08);
}

void file18_pair_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), at = vram::file18_pair_setup;
    for (int i = 0; i < 2; ++i) call(rdram, ctx, gv::part_create_b, o, am::kPartTemplate);
    // Gathering must follow both creations, because the loop below reaches the parts by index
    // through kGatheredParts.
    call(rdram, ctx, gv::object_gather_parts, o);
    const float heights[2] = {load_f32(rdram, kPairHeight0), load_f32(rdram, kPairHeight1)};
    // Part 0 gets animation entry 2 and z -20, part 1 entry 3 and z 20, so they stand 40 apart at
    // x 50. If a compact state is absent, only that part's placing is skipped.
    for (uint32_t i = 0; i < 2; ++i) {
        call(rdram, ctx, gv::set_part_animation, o, i, kPairKind, 2 + i);
        if (const uint32_t s = am::module_compact(rdram, o, am::kGatheredParts, i, "file18_pair_setup", at)) {
            store_f32(rdram, s + am::compact::x, 50.0f);
            store_f32(rdram, s + am::compact::y, heights[i]);
            store_f32(rdram, s + am::compact::z, i == 0 ? -20.0f : 20.0f);
        }
    }
    set_state(rdram, ctx, o, vram::file18_pair_wait);
}

void file18_pair_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (load_u16(rdram, o + kGo) == 0) return;
    // A count of 8 gives eight spinning passes, 8 down to 1; the ninth finds 0 and asks for the
    // area change.
    store_u16(rdram, o + kCountdown, 8);
    set_state(rdram, ctx, o, vram::file18_pair_spin_exit);
}

// The request is made again every frame until the area changes.
void file18_pair_spin_exit(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), at = vram::file18_pair_spin_exit;
    const uint16_t n = load_u16(rdram, o + kCountdown);
    if (n != 0) {
        store_u16(rdram, o + kCountdown, static_cast<uint16_t>(n - 1));
        // The parts turn in opposite directions, 192 a pass and 1536 over the eight passes. The
        // u16 cast lets the angle wrap: from 0, part 1 goes to 65344. The part list is taken from
        // arg1 here, not from kGatheredParts.
        for (uint32_t i = 0; i < 2; ++i)
            if (const uint32_t s = am::module_compact(rdram, o, arg1(ctx), i, "file18_pair_spin_exit", at))
                store_u16(rdram, s + kSpin, static_cast<uint16_t>(load_u16(rdram, s + kSpin) + (i == 0 ? 192 : -192)));
        return;
    }
    store_u16(rdram, kExitWord, 1024);
    call_args(rdram, ctx, gv::func_8012FE50_1028620, {30, kExitArea, 6, 1, 1});
}

void file18_trigger_c_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // The stage is tested first, so nothing is requested until it is exactly 100.
    if (load_u8(rdram, arena::stage) != 100 || !resources(rdram, ctx, o)) return;
    actor_routines(rdram, o);
    make_actor(rdram, ctx, o, 4, vram::state_script_start_80242178);
}

void file18_trigger_c_script(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, fo::field_script_run, o) == 0) return;
    call(rdram, ctx, gv::sound_play_grouped, 74);
    set_state(rdram, ctx, o, vram::state_handover_80242218);
}

void file18_trigger_d_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // While flag 325 is set the trigger stays in this state and does nothing. The sound players
    // are saved below all three tests, so a failed try does not save them.
    if (!player_ready(rdram, "file18_trigger_d_setup", vram::file18_trigger_d_setup) ||
        call(rdram, ctx, gv::event_flag_test, 325) != 0 || !resources(rdram, ctx, o))
        return;
    call(rdram, ctx, gv::save_sound_players);
    call(rdram, ctx, gv::object_set_freezable, o);
    make_actor(rdram, ctx, o, 3, vram::file18_cast_prime_80242310);
    actor_routines(rdram, o);
    call(rdram, ctx, fo::field_script_init, o, kScriptD);
    cast(rdram, o);
}

// The script's result is dropped and no state is set, so a finished script does not move the
// object on from here.
void file18_script_run_forever(uint8_t* rdram, vuderu_context* ctx) { call(rdram, ctx, fo::field_script_run, arg0(ctx)); }

void file18_proximity_trigger(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!player_ready(rdram, "file18_proximity_trigger", vram::file18_proximity_trigger)) return;
    float d = 0.0f;
    // Fires within 20 units, 400 being 20 squared. The negated comparison also turns away a NaN
    // distance, which a plain d > 400 test would let through.
    if (!player_distance(rdram, load_f32(rdram, kNearX), "file18_proximity_trigger", vram::file18_proximity_trigger, d) ||
        !(d <= 400.0f))
        return;
    call(rdram, ctx, gv::field_mode_claim, 0);
    call(rdram, ctx, fo::field_script_init, o, kScriptNear);
    set_state(rdram, ctx, o, vram::state_cast_wait_80242428);
}

// Without the player's root part it waits.
void file18_proximity_rearm(uint8_t* rdram, vuderu_context* ctx) {
    float d = 0.0f;
    // Rearms at 40 units, twice the firing distance, so a player hovering near the edge does not
    // restart the script. The x comes from its own address, so the two tests share a centre only
    // while both words are equal.
    if (player_distance(rdram, load_f32(rdram, kFarX), "file18_proximity_rearm", vram::file18_proximity_rearm, d) &&
        d >= 1600.0f)
        set_state(rdram, ctx, arg0(ctx), vram::file18_proximity_trigger);
}

void file18_encounter_start_wait(uint8_t* rdram, vuderu_context* ctx) {
    // The flag has to be seen at 1 before the next state looks for 0; otherwise the 0 from before
    // the encounter would pass for its end.
    if (call(rdram, ctx, gv::get_encounter_flag) == 1) set_state(rdram, ctx, arg0(ctx), vram::file18_encounter_end_wait);
}

void file18_encounter_end_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::get_encounter_flag) != 0) return;
    call(rdram, ctx, gv::sound_play_twin, 7);
    store_u16(rdram, o + kGo, kEncounterCount);
    set_state(rdram, ctx, o, vram::file18_encounter_after_sounds);
}

void file18_encounter_after_sounds(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t n = load_u16(rdram, o + kGo);
    // Starting from 24, this branch takes 24 passes and the sounds follow on the 25th. The
    // halfword is then left at 0xFFFF, a value the countdown never holds.
    if (n != 0) return store_u16(rdram, o + kGo, static_cast<uint16_t>(n - 1));
    store_u16(rdram, o + kGo, 0xFFFF);
    call(rdram, ctx, gv::sound_play_twin, 1721);
    call(rdram, ctx, gv::sound_play_grouped, 74);
    call(rdram, ctx, gv::sound_play_grouped, 83);
    set_state(rdram, ctx, o, vram::state_idle_8024260C);
}

}  // namespace game::area_50
