// The encounter host's entry chain: from its first state through the code
// buffer, file 57, the set-up of the side records, the loading of the
// encounter's files and the intro wait, to the spawn of the encounter's objects
// and the hand-over to the fight.
#include "game/encounter/encounter_callees.h"
#include "game/encounter/encounter_forms.h"
#include "game/encounter/encounter_records.h"
#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/core.h"
#include "game/vram/encounter.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "game/vram/sdk_math.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::encounter {

namespace {


void set_phase(uint8_t* rdram, uint8_t p) { store_u8(rdram, kPhase, p); }

bool scene_is(uint8_t* rdram, uint16_t id) { return load_u16(rdram, kSceneId) == id; }

// Joins a 64-bit result from v0 (high word) and v1 (low word). The casts drop anything above 32
// bits: v0 = 1 and v1 = 0x80000000 give 0x180000000, with no sign bits of v1 spilling into the
// high half. Read it before another call reuses the registers.
uint64_t result64(const vuderu_context* ctx) {
    return (uint64_t{static_cast<uint32_t>(ctx->r2)} << 32) | static_cast<uint32_t>(ctx->r3);
}

// Passes each 64-bit operand as a register pair, high word first: a in a0/a1, b in a2/a3.
uint64_t call64(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, uint64_t a, uint64_t b) {
    call(rdram, ctx, vram, static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(a), static_cast<uint32_t>(b >> 32),
         static_cast<uint32_t>(b));
    return result64(ctx);
}

bool demo_mode_2(uint8_t* rdram, vuderu_context* ctx) { return call(rdram, ctx, game::vram::get_demo_mode) == 2; }

// The files of the loading step, one per step.
constexpr uint16_t kEncounterFiles[] = {426, 427, 428, 429, 431, 432, 433, 434, 435, 436, 437, 438, 439, 440, 293, 295};
// Sixteen entries, so steps 0 to 15 index the list and 16 means every file was granted.
constexpr uint32_t kFileSteps = sizeof(kEncounterFiles) / sizeof(kEncounterFiles[0]);

}  // namespace

// The shared way for host states to hand over: each one repeats until it installs its successor.
void install_state(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t state) {
    call(rdram, ctx, game::vram::object_set_state, object, state);
}

// The host's first state: start time, encounter flag, sound 7.
void encounter_start_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t host = arg0(ctx);
    set_phase(rdram, phase::start);
    call(rdram, ctx, sdk::osGetTime);
    // The time comes back in v0/v1, so it is saved before the next call.
    // encounter_intro_wait_state measures from it.
    store_u64(rdram, kStartTime, result64(ctx));
    call(rdram, ctx, game::vram::set_encounter_flag, 1);
    call(rdram, ctx, game::vram::sound_play, 7);
    install_state(rdram, ctx, host, vram::encounter_reserve_code_state);
}

// Body shared by the states that differ only in buffer size and successor, both given by swap. The
// old buffer is released before the new size is reserved.
void code_buffer_swap_state(uint8_t* rdram, vuderu_context* ctx, const BufferSwap& swap) {
    const uint32_t host = arg0(ctx);
    call(rdram, ctx, game::vram::code_buffer_release);
    call(rdram, ctx, game::vram::code_buffer_reserve, swap.bytes);
    install_state(rdram, ctx, host, swap.next);
}

// Asks for the file again each frame until the request returns nonzero, and only then moves to
// grant.next.
void file_grant_state(uint8_t* rdram, vuderu_context* ctx, const FileGrant& grant) {
    const uint32_t host = arg0(ctx);
    if (call(rdram, ctx, game::vram::request_resource_file, host, grant.file, 1) != 0) install_state(rdram, ctx, host, grant.next);
}

// One frame of set-up: the side records refilled and reset.
void encounter_setup_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t host = arg0(ctx);
    const uint8_t t = load_u8(rdram, kSetupSelector);
    if (t == 1) store_u16(rdram, kSetupHalf, 5);
    // The count less two: a count of 7 stores 5.
    if (t == 2) store_u16(rdram, kSetupHalf, static_cast<uint16_t>(call(rdram, ctx, game::vram::save_flag_count, 0) - 2));
    // A refill needs a nonzero selector and a clear kNoRefill. It has two halves: the index bytes
    // are zeroed before side_record_load_stats runs, and the strength is filled after it.
    const bool refill = t != 0 && load_u8(rdram, kNoRefill) == 0;
    if (refill)
        for (uint32_t i = 0; i < side::kIndexBytes; ++i) store_u8(rdram, kPlayerSide + side::index_bytes + i, 0);
    store_u8(rdram, host + host::fight_over, 0);
    store_u8(rdram, host + host::byte_b2, 0);
    store_u8(rdram, host + host::load_step, 0);
    call(rdram, ctx, vram::side_record_load_stats, kPlayerSide);
    // Done after the load, so strength takes the maximum as that call left it.
    if (refill) store_u16(rdram, kPlayerSide + side::strength, load_u16(rdram, kPlayerSide + side::strength_max));
    for (uint32_t r : {kPlayerSide, kOpponentSide}) {
        // Keeps status bits 0-11 only. This also clears bits 29-30, which
        // encounter_end_wait_foe_state waits for; left over from an earlier encounter, they would
        // end that wait too early. The next line clears the top three bits of the state word.
        store_u32(rdram, r + side::status, load_u32(rdram, r + side::status) & 0x00000FFFu);
        store_u32(rdram, r + side::state, load_u32(rdram, r + side::state) & 0x1FFFFFFFu);
    }
    const uint8_t facing = static_cast<uint8_t>(load_u16(rdram, kBaseFacing));
    store_u8(rdram, kOpponentSide + side::facing, facing);
    // Half the byte's range from the opponent's facing, wrapping at 256: 0xC0 for the opponent
    // gives 0x40 for the player.
    store_u8(rdram, kPlayerSide + side::facing, static_cast<uint8_t>(facing + 0x80));
    store_u8(rdram, kExchangeBegun, 0);
    const uint16_t count = load_u16(rdram, kEncounterCount);
    // The count stops at 0xFFFF instead of wrapping. Demo mode 2 and scene 10 are not counted, and
    // a nonzero selector counts only with kCountEnable set.
    if (count < 0xFFFF && !demo_mode_2(rdram, ctx) && (t == 0 || load_u8(rdram, kCountEnable) != 0) &&
        !scene_is(rdram, 10))
        store_u16(rdram, kEncounterCount, static_cast<uint16_t>(count + 1));
    for (uint32_t i = 0; i < kEncounterBytesCount; ++i) store_u8(rdram, kEncounterBytes + i, 0);
    install_state(rdram, ctx, host, vram::encounter_load_state);
    set_phase(rdram, phase::set_up);
}

// Files 271/273 and 272, then both combatants ready: the side records finished.
void encounter_load_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t host = arg0(ctx);
    const bool two = two_controller_scene(load_u16(rdram, kSceneId));
    // load_step keeps the place between frames: 0 asks for the first file, 1 for file 272 where it
    // is needed, and 3 goes on to the set-up below. encounter_setup_state must have left it at 0.
    switch (load_u8(rdram, host + host::load_step)) {
        case 0:
            // The request's result becomes the step itself: 0 asks again next frame, 1 moves on.
            store_u8(rdram, host + host::load_step,
                     static_cast<uint8_t>(call(rdram, ctx, game::vram::request_resource_file, host, two ? 273 : 271, 0)));
            return;
        case 1:
            // File 272 is needed in special mode or a two-controller scene; otherwise the step
            // goes straight to 3.
            if (call(rdram, ctx, vram::encounter_special_mode) != 0 || two) {
                if (call(rdram, ctx, game::vram::request_resource_file, host, 272, 0) != 0)
                    store_u8(rdram, host + host::load_step, 3);
            } else {
                store_u8(rdram, host + host::load_step, 3);
            }
            return;
        case 3: break;
        default: return;
    }
    const uint32_t player = load_u32(rdram, kPlayerCombatant), opponent = load_u32(rdram, kOpponentCombatant);
    // Nothing has been changed yet at step 3, so waiting here for both combatants can repeat
    // without harm. Everything below runs once.
    if (load_u8(rdram, player + kCombatantReady) == 0 || load_u8(rdram, opponent + kCombatantReady) == 0) return;
    // Kept on the host because encounter_spawn_state waits for this child's ready byte.
    store_u32(rdram, host + host::child, call(rdram, ctx, game::vram::object_create_child, host, kPrepTemplate));
    // With two controllers each side has its own stats and level offset. Otherwise the opponent's
    // record starts from the player's, and side_record_init runs after the copy so that its values
    // are not overwritten.
    if (two) {
        call(rdram, ctx, vram::side_record_load_stats, kOpponentSide);
        call(rdram, ctx, callee::func_80244410_110E170, kPlayerSide);
        call(rdram, ctx, callee::func_80244410_110E170, kOpponentSide);
        call(rdram, ctx, vram::combatant_part_totals, player);
        call(rdram, ctx, vram::combatant_part_totals, opponent);
    } else {
        call(rdram, ctx, vram::combatant_part_totals, player);
        call(rdram, ctx, vram::side_record_copy_player_to_opponent);
        call(rdram, ctx, vram::side_record_init, opponent);
        call(rdram, ctx, vram::player_side_derive_values);
    }
    // Derived last, once both branches have finished the records.
    for (uint32_t r : {kPlayerSide, kOpponentSide})
        store_u16(rdram, r + side::derived, static_cast<uint16_t>(call(rdram, ctx, vram::side_record_derive_value, r)));
    const uint8_t sel = load_u8(rdram, kCopySelector);
    // Selector 1 resets the opponent's gauge to its base, selector 2 the player's. Demo mode 2
    // also resets the player's, so with selector 1 both are reset.
    if (sel == 1) store_u16(rdram, kOpponentSide + side::gauge, load_u16(rdram, kOpponentSide + side::gauge_base));
    if (sel == 2 || demo_mode_2(rdram, ctx))
        store_u16(rdram, kPlayerSide + side::gauge, load_u16(rdram, kPlayerSide + side::gauge_base));
    store_u8(rdram, host + host::load_step, 0);
    // Starts encounter_load_files_state at the first entry of its list.
    store_u8(rdram, kLoadFilesStep, 0);
    install_state(rdram, ctx, host, vram::encounter_load_files_state);
    set_phase(rdram, phase::loading);
}

// The x and z differences of the two combatants' root parts, their squares and
// the distance between them.
void encounter_measure_sides(uint8_t* rdram, vuderu_context* ctx) {
    // Follows the pointers from the combatant word to the combatant, its part at +0x24 and that
    // part's state at +0x2C, where the position floats are read. None is tested for null, so both
    // combatants must exist.
    const auto root_state = [&](uint32_t word) {
        return load_u32(rdram, load_u32(rdram, load_u32(rdram, word) + 0x24) + 0x2C);
    };
    const uint32_t p = root_state(kPlayerCombatant), o = root_state(kOpponentCombatant);
    // Differences are opponent minus player, so their signs give the direction from the player.
    // With dx 3 and dz 4 the five floats stored are 3, 4, 9, 16 and 5.
    const float dx = load_f32(rdram, o + 0x04) - load_f32(rdram, p + 0x04);
    const float dz = load_f32(rdram, o + 0x0C) - load_f32(rdram, p + 0x0C);
    store_f32(rdram, kSideMeasures + 0x00, dx);
    store_f32(rdram, kSideMeasures + 0x04, dz);
    store_f32(rdram, kSideMeasures + 0x08, dx * dx);
    store_f32(rdram, kSideMeasures + 0x0C, dz * dz);
    // float_sqrt takes its operand in f12 and returns the root in f0.
    ctx->f12.fl = dx * dx + dz * dz;
    call(rdram, ctx, game::vram::float_sqrt);
    store_f32(rdram, kSideMeasures + 0x10, ctx->f0.fl);
}

// One encounter file a frame, each once the last was granted; then the intro wait.
void encounter_load_files_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t host = arg0(ctx);
    const uint8_t step = load_u8(rdram, kLoadFilesStep);
    if (step < kFileSteps) {
        // The step advances only on a grant, so a refused file is asked for again next frame and
        // none is skipped.
        if (call(rdram, ctx, game::vram::request_resource_file, host, kEncounterFiles[step], 0) != 0)
            store_u8(rdram, kLoadFilesStep, static_cast<uint8_t>(step + 1));
        return;
    }
    // After the last grant, kResourceOwner must also be zero before the chain goes on.
    if (step != kFileSteps || load_u32(rdram, kResourceOwner) != 0) return;
    // The opponent's kind module, in the scenes whose opponents are played by
    // one. The game also marks the frame's request byte here; nothing in this
    // program copies that byte back each frame, so marking it would hold the
    // intro wait for ever: it is tested, not set.
    const uint16_t scene = load_u16(rdram, kSceneId);
    // The module load also needs loader B idle and at most 0x2000 (8192) on the streaming counter
    // for this frame. The state moves on whether or not the load was called.
    if ((scene == 4 || scene == 5 || scene == 15) && load_u8(rdram, kLoaderBusyB) == 0 &&
        load_u32(rdram, kStreamedThisFrame) <= 0x2000)
        call(rdram, ctx, vram::kind_module_load, load_u32(rdram, kOpponentCombatant));
    install_state(rdram, ctx, host, vram::encounter_intro_wait_state);
    set_phase(rdram, phase::loading_files);
    call(rdram, ctx, vram::encounter_measure_sides, host);
}

// Waits 31 time units since the start and for the loaders.
void encounter_intro_wait_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t host = arg0(ctx);
    call(rdram, ctx, vram::encounter_measure_sides, host);
    call(rdram, ctx, sdk::osGetTime);
    // Unsigned 64-bit subtraction of the time encounter_start_state saved.
    const uint64_t elapsed = result64(ctx) - load_u64(rdram, kStartTime);
    // Times 64 over 3000 turns the console's 46.875 MHz counter into microseconds: 46,875,000
    // counts give 1,000,000. Multiplying first keeps the fraction that dividing first would lose.
    const uint64_t us = call64(rdram, ctx, sdk::ull_div, call64(rdram, ctx, sdk::ll_mul, elapsed, 64), 3000);
    call(rdram, ctx, sdk::ull_to_d, static_cast<uint32_t>(us >> 32), static_cast<uint32_t>(us));
    // The quotient is converted back to an integer, which drops the fraction: 30.9 units become 30
    // and the wait goes on.
    ctx->f12.d = ctx->f0.d / load_f64(rdram, kIntroDivisor);
    call(rdram, ctx, sdk::d_to_ull);
    const uint64_t units = result64(ctx);
    // Time alone is not enough: both loaders must be idle too, so a slow load lengthens the intro.
    if (units < 31 || load_u8(rdram, kLoaderBusyA) != 0 || load_u8(rdram, kLoaderBusyB) != 0) return;
    if (!demo_mode_2(rdram, ctx)) call(rdram, ctx, vram::encounter_music_start);
    install_state(rdram, ctx, host, vram::encounter_ready_wait_state);
}

// Keeps the side measures current each frame until kReadyByte is set, then clears load_step and
// passes on to the spawn.
void encounter_ready_wait_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t host = arg0(ctx);
    call(rdram, ctx, vram::encounter_measure_sides, host);
    if (load_u8(rdram, kReadyByte) == 0) return;
    store_u8(rdram, host + host::load_step, 0);
    set_phase(rdram, phase::ready);
    install_state(rdram, ctx, host, vram::encounter_spawn_state);
}

// Once the preparation child is ready: kind objects and the module's objects.
void encounter_spawn_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t host = arg0(ctx);
    const uint32_t child = load_u32(rdram, host + host::child);
    // A zero child is caught before its ready byte is read through it.
    if (child == 0 || load_u8(rdram, child + kChildReady) == 0) return;
    const bool two = two_controller_scene(load_u16(rdram, kSceneId));
    // Kind objects are made only outside two-controller scenes: for the opponent, and in scene 15
    // for the player as well.
    if (!two) {
        call(rdram, ctx, vram::kind_objects_create, load_u32(rdram, kOpponentCombatant));
        if (scene_is(rdram, 15)) call(rdram, ctx, vram::kind_objects_create, load_u32(rdram, kPlayerCombatant));
    }
    // Each child the pool could not make is skipped.
    const auto make = [&](uint32_t tmpl, uint32_t field, bool word, uint32_t value) {
        // Writes one field of the new child, a word for an address or a byte for a side number. A
        // failed creation returns before the write and leaves the later calls unaffected.
        const uint32_t o = call(rdram, ctx, game::vram::object_create_child, host, tmpl);
        static cvlog::Limiter said{1};
        if (!made(o, said, GAME_REPORT_NAME(encounter_spawn_state))) return;
        if (word) store_u32(rdram, o + field, value);
        else store_u8(rdram, o + field, static_cast<uint8_t>(value));
    };
    // The byte at +0xA8 takes side number 0 or 1, and the second side child exists only with two
    // controllers. The record children instead get the address of their side record at +0x94. That
    // makes five children in all, or six with two controllers.
    make(callee::kSideChildTemplate, 0xA8, false, 0);
    if (two) make(callee::kSideChildTemplate, 0xA8, false, 1);
    make(callee::kSideRecordTemplate, 0x94, true, kPlayerSide);
    make(callee::kSideRecordTemplate, 0x94, true, kOpponentSide);
    make(callee::kSideThirdTemplate, 0xA8, false, 0);
    make(callee::kSideThirdTemplate, 0xA8, false, 1);
    install_state(rdram, ctx, host, vram::encounter_fight_state);
    set_phase(rdram, phase::fighting);
}

// v0 1 while the special-mode byte is set.
void encounter_special_mode(uint8_t* rdram, vuderu_context* ctx) {
    // Turns any nonzero byte into exactly 1. encounter_load_state uses the result to decide
    // whether file 272 is needed.
    set_v0(ctx, load_u8(rdram, kSpecialMode) != 0 ? 1 : 0);
}

}  // namespace game::encounter
