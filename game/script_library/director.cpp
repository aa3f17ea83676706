// The event-scene director's state routines, its cue and phase drivers, its
// skip test and its exits.
#include "game/kernel/kernel_vram.h"
#include "game/kernel/object_calls.h"
#include "game/kernel/pad_vram.h"
#include "game/main_section.h"
#include "game/script_library/library_records.h"
#include "game/script_library/library_support.h"
#include "game/script_library/library_vram.h"
#include "game/shared/shared_vram.h"
#include "game/sound/sound_vram.h"
#include "game/state/state_vram.h"
#include "game/support/missing.h"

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
void request_area(uint8_t* rdram, vuderu_context* ctx, uint32_t type, uint32_t area, uint32_t fifth) {
    call_args(rdram, ctx, gv::func_8012FE50_1028620, {type, area, 1, 6, fifth});
}

}  // namespace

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
            game_report("cue_driver_tick (0x%08X): the cue list runs to the end of RDRAM", vram::cue_driver_tick);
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
    store_u16(rdram, kAreaHalf, static_cast<uint16_t>(load_u32(rdram, kExitAreas + 4 * scene_number(rdram))));
}

}  // namespace game::script_library
