// The sound driver's routines of the boot segment, one row each, grouped by what
// they do and in address order within a group.
#include <vector>

#include "game/support/routine.h"
#include "game/support/routine_table.h"

namespace game {

// The audio thread, the sample DMA cache, driver start-up and the tick.
#define SOUND_MANAGER_ROUTINES(X) \
    X(0x8001F8A0, audio_init) \
    X(0x8001FBA8, audio_thread_main) \
    X(0x8001FD14, audio_frame) \
    X(0x8001FEBC, audio_frame_done) \
    X(0x8001FEFC, audio_sample_dma) \
    X(0x80020078, audio_dma_setup) \
    X(0x800200B0, audio_dma_release) \
    X(0x800201D0, sound_system_init) \
    X(0x800203C4, sound_driver_register) \
    X(0x80020460, sound_driver_tick) \
    X(0x8002059C, sound_driver_startup)

// ----

// The request entry points, their dispatch and the driver commands.
#define SOUND_REQUEST_ROUTINES(X) \
    X(0x80020718, sound_play) \
    X(0x80020744, sound_play_twin) \
    X(0x80020770, sound_play_param) \
    X(0x800207A0, sound_play_param2) \
    X(0x800207D0, sound_request) \
    X(0x800208C4, sound_play_grouped) \
    X(0x8002096C, sound_queue_voice) \
    X(0x800209E4, value_request_scale) \
    X(0x80020A7C, value_request_apply) \
    X(0x80020B98, sound_set_fx_send) \
    X(0x80020BE4, sound_clear_fx_send) \
    X(0x80020BF8, sound_play_next) \
    X(0x80020C20, sound_play_delayed) \
    X(0x80020D2C, sound_delayed_clear) \
    X(0x80020D3C, sound_delayed_count) \
    X(0x80020D4C, sound_pending_count) \
    X(0x80020D6C, sound_music_state) \
    X(0x80020DAC, sound_is_playing) \
    X(0x80020EA0, sound_group_current) \
    X(0x80020F60, sound_process_requests) \
    X(0x80021094, delayed_ring_service) \
    X(0x800211B4, variant_queue_run) \
    X(0x800213DC, cue_queue_run) \
    X(0x80021518, cue_fade_tracks) \
    X(0x80021824, cue_slide_tracks) \
    X(0x80021D48, driver_cmd_nop) \
    X(0x80022930, driver_cmd_fade_a_down) \
    X(0x80022954, driver_cmd_fade_a_up) \
    X(0x80022978, driver_cmd_stereo) \
    X(0x800229FC, driver_cmd_mono) \
    X(0x80022A84, track_send_pan) \
    X(0x80022B6C, driver_cmd_fade_by_id) \
    X(0x80022BE0, driver_cmd_fade_b) \
    X(0x80022C08, driver_cmd_tempo_boost_on) \
    X(0x80022C2C, driver_cmd_tempo_boost_off) \
    X(0x80022C44, driver_cmd_fade_e_down) \
    X(0x80022C68, driver_cmd_fade_e_up)

// ----

// Sound effect and sequence starts, track allocation, loading and stops.
#define SOUND_START_ROUTINES(X) \
    X(0x80021968, sound_effect_start) \
    X(0x80021C10, jingle_start) \
    X(0x80021D50, track_allocate) \
    X(0x80021EB8, sequence_request) \
    X(0x80022044, sequence_load_step) \
    X(0x80022128, sequence_start) \
    X(0x80022214, track_start) \
    X(0x80022528, sound_stop_all) \
    X(0x80022694, sound_stop_music) \
    X(0x80022778, sequence_fade_group) \
    X(0x800227EC, sequence_stop_group) \
    X(0x80022874, track_stop_at) \
    X(0x80022C8C, sound_fade_out) \
    X(0x80022D20, sound_fade_finish)

// ----

// The sequencer: tracks, the event stream and the sequence commands.
#define SOUND_SEQUENCER_ROUTINES(X) \
    X(0x80022DC0, sequencer_tick) \
    X(0x80023174, track_tick) \
    X(0x80023520, track_read_event) \
    X(0x80023958, track_continue_note) \
    X(0x80023A74, track_refresh_if_faded) \
    X(0x80023B48, track_refresh) \
    X(0x800243F0, cmd_tempo) \
    X(0x8002442C, cmd_tempo_slide) \
    X(0x800244C8, tempo_slide_step) \
    X(0x800247C8, cmd_volume_program) \
    X(0x800247F0, cmd_volume_program_pan) \
    X(0x80024C84, cmd_group_release) \
    X(0x80025448, cmd_skip3_a) \
    X(0x80025908, cmd_loop_a_start) \
    X(0x80025940, cmd_loop_a_end) \
    X(0x80025A00, cmd_loop_b_start) \
    X(0x80025A38, cmd_loop_b_end) \
    X(0x80025AF8, cmd_set_mark) \
    X(0x80025B10, cmd_jump_mark) \
    X(0x80025B28, cmd_section_start) \
    X(0x80025B4C, cmd_section_end) \
    X(0x80025CBC, cmd_clear_speech_flag) \
    X(0x80025CDC, cmd_rest) \
    X(0x80025D78, cmd_tie) \
    X(0x80025E78, cmd_control_scale) \
    X(0x80025ED4, cmd_random_variant) \
    X(0x80026058, cmd_cue_start) \
    X(0x80026098, cmd_cue_fade) \
    X(0x800260E0, cmd_cue_slide_pitch) \
    X(0x80026100, cmd_cue_slide_volume) \
    X(0x80026120, cmd_cue_slide_pan) \
    X(0x80026140, cue_push) \
    X(0x800261C4, cue_read3) \
    X(0x8002622C, track_stop) \
    X(0x800262AC, cmd_skip1) \
    X(0x800262C4, cmd_skip2) \
    X(0x800262DC, cmd_skip3_b)

// ----

// Instruments, envelopes, pitch, volume, pan and effects of a track's voice.
#define SOUND_VOICE_ROUTINES(X) \
    X(0x80023BF4, track_output_pitch) \
    X(0x80023D04, track_output_volume) \
    X(0x80024114, scale_ramp) \
    X(0x80024180, envelope_start) \
    X(0x8002420C, envelope_decay) \
    X(0x80024278, envelope_sustain) \
    X(0x800242C8, envelope_release) \
    X(0x8002430C, envelope_quick_release) \
    X(0x80024358, envelope_step) \
    X(0x80024540, cmd_program) \
    X(0x80024614, track_load_instrument) \
    X(0x80024780, track_load_drum) \
    X(0x80024820, cmd_volume) \
    X(0x8002487C, cmd_volume_slide) \
    X(0x80024918, volume_slide_step) \
    X(0x80024998, cmd_attack_decay) \
    X(0x80024A1C, cmd_sustain_fade) \
    X(0x80024ADC, cmd_release_time) \
    X(0x80024B4C, cmd_effect_params) \
    X(0x80024CF8, cmd_pan) \
    X(0x80024D50, cmd_pan_slide) \
    X(0x80024E0C, pan_slide_step) \
    X(0x80024EB8, cmd_transpose) \
    X(0x80024EE8, cmd_fine_tune) \
    X(0x80024F18, cmd_vibrato) \
    X(0x8002507C, vibrato_note_reset) \
    X(0x800250D4, vibrato_tick) \
    X(0x80025150, vibrato_step) \
    X(0x80025280, cmd_vibrato_fade) \
    X(0x800252F4, cmd_pitch_jitter) \
    X(0x8002538C, pitch_jitter_step) \
    X(0x80025460, portamento_setup_step) \
    X(0x80025500, track_check_portamento) \
    X(0x800255FC, portamento_tick) \
    X(0x80025694, portamento_refresh) \
    X(0x800256FC, cmd_bend_in) \
    X(0x80025768, portamento_note_start) \
    X(0x800257F8, cmd_glide) \
    X(0x80025834, glide_step) \
    X(0x80025BD8, cmd_effect_send) \
    X(0x80025C90, cmd_bank)

// ----

#define SOUND_ROUTINES(X) \
    SOUND_MANAGER_ROUTINES(X) SOUND_REQUEST_ROUTINES(X) SOUND_START_ROUTINES(X) \
    SOUND_SEQUENCER_ROUTINES(X) SOUND_VOICE_ROUTINES(X)

// One list drives both the declarations here and the table below, so a routine added to a group
// macro reaches both, and a group dropped from SOUND_ROUTINES reaches neither. Each row hands its
// address and name to the macro given as X: the tick's row becomes
// GAME_DECLARE_ROUTINE(0x80020460, sound_driver_tick). Nothing but spaces separates the expanded
// rows, so that macro has to end each declaration itself. The expansion sits inside namespace
// game, which is where the declared names land. When adding a row at the end of a group, the row
// before it needs a trailing backslash, or the macro stops short.
SOUND_ROUTINES(GAME_DECLARE_ROUTINE)

std::span<const RoutineRow> sound_routines() {
    // The same list, now expanded as the vector's initializer, so GAME_ROUTINE_ROW must bring its
    // own comma after each row; a comma after the last one is legal in a braced list. Rows keep
    // the order of the lists: manager, request, start, sequencer, voice. Addresses therefore rise
    // within a group but not across the whole table: the sequencer group ends at 0x800262DC and
    // the voice group then starts again at 0x80023BF4. A binary search by address would need a
    // sorted copy first. Being a function-local static, the vector is built once, on the first
    // call, and that initialization is thread-safe.
    static const std::vector<RoutineRow> rows{SOUND_ROUTINES(GAME_ROUTINE_ROW)};
    // The vector converts to a span, which is only a pointer and a length, so no rows are copied
    // and each call gives a view of the same storage. The view outlives the call because rows is
    // static; with an ordinary local it would dangle as soon as the function returned. Because
    // rows is const, it can't grow and move its elements, so spans handed out earlier stay valid
    // until static objects are destroyed at program exit. Callers can read the rows through the
    // span but not change them, and they own nothing that needs freeing.
    return rows;
}

#undef SOUND_ROUTINES

}  // namespace game
