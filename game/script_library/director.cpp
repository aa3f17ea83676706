// The event-scene director's state routines, its cue and phase drivers, its
// skip test and its exits.
#include "game/kernel/object_calls.h"
#include "game/main_section.h"
#include "game/records/kernel_records.h"
#include "game/script_library/library_forms.h"
#include "game/script_library/library_records.h"
#include "game/script_library/library_support.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/missing.h"
#include "game/support/report_name.h"
#include "game/vram/kernel.h"
#include "game/vram/script_library.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::script_library {

namespace {

namespace gv = ::game::vram;
using namespace director;
using director_uses::kAreaHalf;

uint32_t scene_number(uint8_t* rdram) { return load_u32(rdram, kSceneNumber); }
uint32_t cut_number(uint8_t* rdram) { return load_u32(rdram, kCutNumber); }

// The cue list of the current cut, or 0 (no cues: a word of 0 on the way).
uint32_t cue_list(uint8_t* rdram) {
    const uint32_t cuts = load_u32(rdram, kCueLists + 4 * scene_number(rdram));
    return cuts == 0 ? 0 : load_u32(rdram, cuts + 4 * cut_number(rdram));
}

// The area change: func_8012FE50_1028620(type, area, a2, a3, fifth).
void request_area(uint8_t* rdram, vuderu_context* ctx, uint32_t type, uint32_t area, uint32_t fifth,
                  uint32_t a2 = 1) {
    call_args(rdram, ctx, gv::func_8012FE50_1028620, {type, area, a2, 6, fifth});
}

// The readiness tests of the wait-ready state, in their order.
constexpr uint32_t kReadyTests[] = {support::kReady[0], support::kReady[1], support::kReady[2],
                                    vram::scene_lights_ready,  vram::scene_assets_ready, support::kReady[3],
                                    support::kReady[4],        support::kReady[5]};

// The cast controllers whose pending action blocks a skip, in the order asked.
constexpr uint32_t kSkipBlockers[] = {vram::cast_k43_action_pending, vram::cast_k87b_action_pending,
                                      vram::cast_k44_action_pending};

// The successor of a scene number in its chain, or -1.
int32_t chain_successor(uint32_t scene) {
    switch (scene) {
        case 4: return 5;
        case 9: return 10;
        case 11: return 12;
        case 12: return 13;
        case 14: return 15;
        case 15: return 16;
        case 16: return 17;
        case 21: return 18;
        case 22: return 23;
        default: return -1;
    }
}

// The area change's arguments by scene number (the area is the halfword's).
struct FieldRequest {
    uint32_t type, a2, fifth;
};
FieldRequest field_request(uint32_t scene) {
    switch (scene) {
        case 4: case 9: case 11: case 12: case 14: case 15: case 16: case 17: case 19: case 21: case 22:
        case 23: case 24: case 27:
            return {15, 6, 2};
        case 7: return {15, 6, 0};
        case 8: return {29, 6, 2};
        default: return {15, 1, 2};  // 5, 6, 10, 13, 18, 20, 25, 26 and numbers outside 4-27
    }
}

}  // namespace

// a0 = the director, a1 = the gathered-part table: both stored; running,
// last-cut and skipped flags 0; the base objects; the init state.
void event_scene_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u32(rdram, kDirectorObject, object);
    store_u32(rdram, kDirectorParts, arg1(ctx));
    store_u32(rdram, kRunning, 0);
    store_u32(rdram, kLastCut, 0);
    store_u32(rdram, kSkipped, 0);
    call(rdram, ctx, vram::event_scene_create_base_objects, object);
    install_state(rdram, ctx, object, vram::event_scene_init_state);
}

// Each frame the eight readiness tests in order, stopping at the first 0; when
// all pass, the clock and frame counter reset and the run state.
void event_scene_wait_ready_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    for (uint32_t test : kReadyTests)
        if (call(rdram, ctx, test) == 0) return;
    call(rdram, ctx, vram::scene_clock_reset);
    call(rdram, ctx, vram::scene_frames_reset);
    install_state(rdram, ctx, object, vram::event_scene_run_state);
}

// Unless it was the last cut, the end-of-cut routines; mask 0; the next-cut state.
void event_scene_cut_end_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (load_u32(rdram, kLastCut) == 0) call(rdram, ctx, vram::cut_end_callbacks, object);
    store_u32(rdram, kEndCutMask, 0);
    install_state(rdram, ctx, object, vram::event_scene_next_cut_state);
}

// The cue driver in timeline-cue mode, else the phase driver; v0 = theirs.
void event_scene_cue_or_phase_tick(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, load_u32(rdram, kModeCues) != 0 ? vram::cue_driver_tick : vram::phase_driver_tick);
}

// The phase-start command to every actor of the current phase's mask.
void phase_run_actors(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t mask = call(rdram, ctx, vram::phase_actor_mask, scene_number(rdram), cut_number(rdram));
    for (uint32_t n = 0; n < kActorCount; ++n)
        if ((mask >> n) & 1)
            call(rdram, ctx, vram::actor_set_command, n, load_u32(rdram, kPhaseStartCommand),
                 load_u32(rdram, kPhaseStartCommand + 4), load_u32(rdram, kPhaseStartCommand + 8));
}

// The library's resets in order, then the director's first child destroyed with
// its descendants and its word cleared.
void event_scene_end_cut(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t r : {vram::actor_records_init_all, vram::actor_signals_reset, vram::checkpoints_reset,
                       vram::step_waits_reset, vram::phase_reset, vram::scene_pause_reset, vram::prompt_reset,
                       vram::actor_timers_reset, vram::actor_frame_timers_reset, vram::scene_clock_reset,
                       vram::scene_frames_reset})
        call(rdram, ctx, r);
    const uint32_t director = load_u32(rdram, kDirectorObject);
    if (!present_or_skip(director, "event_scene_end_cut", vram::event_scene_end_cut, "the director object", 0x0C))
        return;
    const uint32_t child = load_u32(rdram, director + 0x08);
    if (present_or_skip(child, "event_scene_end_cut", vram::event_scene_end_cut, "the director's first child"))
        call(rdram, ctx, gv::object_destroy, child);
    store_u32(rdram, director + 0x08, 0);
}

// Cut number + 1; cue index 0.
void event_scene_next_cut(uint8_t* rdram, vuderu_context*) {
    store_u32(rdram, kCutNumber, cut_number(rdram) + 1);
    store_u32(rdram, kCueIndex, 0);
}

// The end-of-cut routine of every masked actor that has one (a0 still the
// director object); v0 = 1.
void cut_end_callbacks(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t mask = load_u32(rdram, kEndCutMask);
    for (uint32_t n = 0; n < kActorCount; ++n) {
        const uint32_t routine = load_u32(rdram, kEndCutRoutines + 4 * n);
        if (((mask >> n) & 1) != 0 && routine != 0) call(rdram, ctx, routine, object);
    }
    set_v0(ctx, 1);
}

// 0 for scenes 9 and 10; else 1 unless a cast controller's action is pending.
void event_scene_skip_allowed(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t scene = scene_number(rdram);
    set_v0(ctx, scene != 9 && scene != 10 && call(rdram, ctx, vram::cast_skip_blocked) == 0 ? 1 : 0);
}

// 1 at the first of the three cast controllers with a pending action, else 0.
void cast_skip_blocked(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t pending : kSkipBlockers)
        if (call(rdram, ctx, pending) != 0) {
            set_v0(ctx, 1);
            return;
        }
    set_v0(ctx, 0);
}

// Ends the cut as the scene's last; the end-of-cut mask from the next cue
// (timeline cues) or the cut's first phase.
void event_scene_skip_cut(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::event_scene_end_cut);
    store_u32(rdram, kLastCut, 1);
    uint32_t mask = 0;
    if (load_u32(rdram, kModeCues) != 0) {
        const uint32_t list = cue_list(rdram);
        const uint32_t c = list == 0 ? 0 : list + cue::kSize * load_u32(rdram, kCueIndex);
        if (present_or_skip(c, "event_scene_skip_cut", vram::event_scene_skip_cut, "the cut's cue", cue::kSize))
            mask = load_u32(rdram, c + cue::mask);
    } else {
        mask = call(rdram, ctx, vram::phase_actor_mask, scene_number(rdram), cut_number(rdram));
    }
    store_u32(rdram, kEndCutMask, mask);
}

// a0 = scene number: 1 for the scenes with an exit of their own.
void event_scene_has_exit_area(uint8_t*, vuderu_context* ctx) {
    switch (arg0(ctx)) {
        case 4: case 9: case 10: case 11: case 12: case 14: case 15: case 16: set_v0(ctx, 1); break;
        default: set_v0(ctx, 0); break;
    }
}

// a0 = address of a scene number: moved to the last scene of its chain.
void event_scene_last_of_chain(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t at = arg0(ctx);
    for (int32_t next = chain_successor(load_u32(rdram, at)); next >= 0; next = chain_successor(load_u32(rdram, at)))
        store_u32(rdram, at, static_cast<uint32_t>(next));
}

// After a skip the chain's exit area (leaving prepared), else the scene's own;
// then the exit number and the area change.
void event_scene_exit_to_field(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u32(rdram, kSkipped) != 0) {
        call(rdram, ctx, vram::event_scene_leave_prepare);
        call(rdram, ctx, vram::event_scene_set_exit_area_skipped);
    } else {
        call(rdram, ctx, vram::event_scene_set_exit_area);
    }
    call(rdram, ctx, vram::event_scene_set_exit_area_number);
    call(rdram, ctx, vram::event_scene_request_field_mode);
}

// The area change to the area now in the game state's halfword, with the
// arguments of the scene number's row.
void event_scene_request_field_mode(uint8_t* rdram, vuderu_context* ctx) {
    const FieldRequest r = field_request(scene_number(rdram));
    request_area(rdram, ctx, r.type, load_u16(rdram, kAreaHalf), r.fifth, r.a2);
}

// Runs once: cut and cue index 0, skip latch 0; file 100's resets, then the
// library's; end-of-cut mask 0; installs the wait-ready state.
void event_scene_init_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u32(rdram, kCutNumber, 0);
    store_u32(rdram, kCueIndex, 0);
    store_u32(rdram, kSkipLatch, 0);
    call(rdram, ctx, support::kInit);
    for (uint32_t r : support::kResets) call(rdram, ctx, r);
    for (uint32_t r : {vram::actor_records_init_all, vram::actor_signals_reset, vram::checkpoints_reset,
                       vram::step_waits_reset, vram::phase_reset, vram::scene_pause_reset, vram::prompt_reset,
                       vram::actor_timers_reset, vram::actor_frame_timers_reset})
        call(rdram, ctx, r);
    store_u32(rdram, kEndCutMask, 0);
    install_state(rdram, ctx, object, vram::event_scene_wait_ready_state);
}

// Each frame: running, the clock and frames, the cues or phases; on the cut's
// end the cut-end state, else file 100's frame routines and the skip test.
void event_scene_run_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u32(rdram, kRunning, 1);
    store_u32(rdram, kDirectorObject, object);
    call(rdram, ctx, vram::scene_clock_accumulate_pause);
    call(rdram, ctx, vram::scene_frames_tick);
    if (call(rdram, ctx, vram::event_scene_cue_or_phase_tick) == 0) {
        install_state(rdram, ctx, object, vram::event_scene_cut_end_state);
        return;
    }
    for (uint32_t t : support::kTicks) call(rdram, ctx, t);
    const bool transition_1 = call(rdram, ctx, vram::event_scene_from_transition_1) == 1;
    const bool skip = call(rdram, ctx, vram::event_scene_skip_pressed) == 1 &&
                      call(rdram, ctx, vram::event_scene_skip_allowed) == 1;
    if (transition_1) {
        if (skip) install_state(rdram, ctx, object, vram::event_scene_fade_state);
        return;
    }
    if (skip && call(rdram, ctx, vram::scene_frames_passed, 60u) == 1) {
        store_u32(rdram, kSkipped, 1);
        install_state(rdram, ctx, object, vram::event_scene_fade_state);
    }
}

// Skip halfword 0; file 100's black fade over 15 frames; the fade-wait state.
void event_scene_fade_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u16(rdram, director_uses::kSkipHalfword, 0);
    call_args(rdram, ctx, support::kFadeBegin, {object, 0, 0, 0, 15, 0, 1});
    install_state(rdram, ctx, object, vram::event_scene_fade_wait_state);
}

// Once no fade runs: the texts cleared, the cut skipped, the cut-end state.
void event_scene_fade_wait_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (load_u8(rdram, director_uses::kFadeByte) != 0) return;
    call(rdram, ctx, gv::pak_screen_text_reset);  // texts_clear_all: the 28 text slots and the text boxes
    call(rdram, ctx, vram::event_scene_skip_cut);
    install_state(rdram, ctx, object, vram::event_scene_cut_end_state);
}

// After the last cut the exit and the done state; else the base objects again,
// skip latch 0, the run state.
void event_scene_next_cut_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (load_u32(rdram, kLastCut) != 0) {
        call(rdram, ctx, vram::event_scene_exit);
        install_state(rdram, ctx, object, vram::event_scene_done_state);
        return;
    }
    call(rdram, ctx, vram::event_scene_create_base_objects, object);
    store_u32(rdram, kSkipLatch, 0);
    install_state(rdram, ctx, object, vram::event_scene_run_state);
}
// The scene's base objects as children of a0: the event-script support's two
// driver objects (the library's own templates among the five are not known).
void event_scene_create_base_objects(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t parent = arg0(ctx);
    for (uint32_t t : support::kDriverTemplates) call(rdram, ctx, gv::object_create_child, parent, t);
}

// Timeline cues: 0 once the cut's end cue has passed, else 1 after giving every
// passed cue's command to the actors of its mask.
void cue_driver_tick(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t list = cue_list(rdram);
    if (list == 0) {
        set_v0(ctx, 1);
        return;
    }
    uint32_t c = list + cue::kSize * load_u32(rdram, kCueIndex);
    const uint32_t low = in_rdram(c, cue::kSize) ? load_u32(rdram, c + cue::time_low) : 0;
    if ((low & cue::kEndBit) != 0) {
        if (call(rdram, ctx, vram::scene_clock_passed, 0u, low & ~cue::kEndBit) != 1) {
            set_v0(ctx, 1);
            return;
        }
        const uint32_t mask = load_u32(rdram, c + cue::mask);
        call(rdram, ctx, vram::event_scene_end_cut);
        store_u32(rdram, kEndCutMask, mask);
        call(rdram, ctx, vram::event_scene_next_cut);
        store_u32(rdram, kLastCut, cue_list(rdram) == 0 ? 1 : 0);
        set_v0(ctx, 0);
        return;
    }
    for (;;) {
        if (!in_rdram(c, cue::kSize)) {
            game_report("%s: the cue list runs to the end of RDRAM", GAME_REPORT_NAME(cue_driver_tick));
            break;
        }
        if (call(rdram, ctx, vram::scene_clock_passed, load_u32(rdram, c + cue::time_high),
                 load_u32(rdram, c + cue::time_low)) != 1)
            break;
        const uint32_t mask = load_u32(rdram, c + cue::mask);
        for (uint32_t n = 0; n < kActorCount; ++n)
            if ((mask >> n) & 1)
                call(rdram, ctx, vram::actor_set_command, n, load_u32(rdram, c + cue::command),
                     load_u32(rdram, c + cue::command + 4), load_u32(rdram, c + cue::command + 8));
        store_u32(rdram, kCueIndex, load_u32(rdram, kCueIndex) + 1);
        c += cue::kSize;
    }
    set_v0(ctx, 1);
}

// Script phases: 0 after the end marker, else 1 after advancing on all
// checkpoints or on time (kind 0), or running the phase's actors.
void phase_driver_tick(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t k = static_cast<int32_t>(call(rdram, ctx, vram::phase_kind, scene_number(rdram), cut_number(rdram)));
    if (k == phase::kEnd) {
        call(rdram, ctx, vram::event_scene_end_cut);
        store_u32(rdram, kEndCutMask, call(rdram, ctx, vram::phase_actor_mask, scene_number(rdram), cut_number(rdram)));
        call(rdram, ctx, vram::event_scene_next_cut);
        store_u32(rdram, kLastCut, call(rdram, ctx, vram::cut_has_phases, scene_number(rdram), cut_number(rdram)) == 0 ? 1 : 0);
        set_v0(ctx, 0);
        return;
    }
    if (call(rdram, ctx, vram::phase_all_checkpoints_reached, scene_number(rdram), cut_number(rdram)) != 0) {
        call(rdram, ctx, vram::phase_release_checkpoints, scene_number(rdram), cut_number(rdram), actor::kRecordTable);
        call(rdram, ctx, vram::phase_next);
        call(rdram, ctx, vram::checkpoints_reset);
        if (call(rdram, ctx, vram::phase_kind, scene_number(rdram), cut_number(rdram)) == 0) {
            call(rdram, ctx, vram::scene_clock_reset);
            call(rdram, ctx, vram::scene_frames_reset);
        }
        set_v0(ctx, 1);
        return;
    }
    bool next = false;
    if (k == phase::kTimed) {
        call(rdram, ctx, vram::phase_time, scene_number(rdram), cut_number(rdram));
        const uint64_t time = result64(ctx);
        next = time != 0 && call(rdram, ctx, vram::scene_clock_passed, static_cast<uint32_t>(time >> 32),
                                 static_cast<uint32_t>(time)) != 0;
    }
    call(rdram, ctx, next ? vram::phase_next : vram::phase_run_actors);
    set_v0(ctx, 1);
}

// Leaves by the transition the scene came with, the exit flag, or to the field.
void event_scene_exit(uint8_t* rdram, vuderu_context* ctx) {
    if (call(rdram, ctx, vram::event_scene_from_transition_1) != 0)
        call(rdram, ctx, vram::event_scene_exit_transition_1);
    else if (call(rdram, ctx, vram::event_scene_exit_flag) != 0)
        call(rdram, ctx, vram::event_scene_exit_flagged);
    else
        call(rdram, ctx, vram::event_scene_exit_to_field);
}

// 1 (latch kept) when skipping was possible on the previous call, is possible
// now and START is newly pressed on pad 0; else latch = possible, 0.
void event_scene_skip_pressed(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t possible = (load_u8(rdram, director_uses::kStateFlagsByte) & 0x80) == 0 &&
                                      load_u16(rdram, director_uses::kSkipHalfword) == 0
                                  ? 1
                                  : 0;
    if (load_u32(rdram, kSkipLatch) != 0 && possible != 0 &&
        (load_u16(rdram, director_uses::kPad0Pressed) & director_uses::kStart) != 0) {
        set_v0(ctx, 1);
        return;
    }
    store_u32(rdram, kSkipLatch, possible);
    set_v0(ctx, 0);
}

void event_scene_from_transition_1(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, call(rdram, ctx, gv::get_transition_type) == 1 ? 1 : 0);
}

void event_scene_exit_flag(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u8(rdram, director_uses::kExitFlagByte) == 1 ? 1 : 0);
}

// sound_play_twin(1), skip halfword 0, pads_reset_repeat.
void event_scene_leave_prepare(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, gv::sound_play_twin, 1u);
    store_u16(rdram, director_uses::kSkipHalfword, 0);
    call(rdram, ctx, gv::pads_reset_repeat);
}

// To area 115 by a transition of type 2.
void event_scene_exit_transition_1(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::event_scene_leave_prepare);
    store_u16(rdram, kAreaHalf, 115);
    request_area(rdram, ctx, 2, 115, 0);
}

// To the scene's own exit when not skipped and it has one, else to area 194.
void event_scene_exit_flagged(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u32(rdram, kSkipped) == 0 && call(rdram, ctx, vram::event_scene_has_exit_area, scene_number(rdram)) != 0) {
        call(rdram, ctx, vram::event_scene_set_exit_area);
        call(rdram, ctx, vram::event_scene_set_exit_area_number);
        call(rdram, ctx, vram::event_scene_request_field_mode);
        return;
    }
    call(rdram, ctx, vram::event_scene_leave_prepare);
    store_u16(rdram, kAreaHalf, 194);
    request_area(rdram, ctx, 15, 194, 2);
}

// The scene number to the end of its chain, then the area from its exit table row.
void event_scene_set_exit_area_skipped(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::event_scene_last_of_chain, kSceneNumber);
    exit_table_half(rdram, ctx, kExitAreas, kAreaHalf);
}

void exit_table_half(uint8_t* rdram, vuderu_context*, uint32_t table, uint32_t half) {
    store_u16(rdram, half, static_cast<uint16_t>(load_u32(rdram, table + 4 * scene_number(rdram))));
}

}  // namespace game::script_library
