// The sound driver's routines of the boot segment, one row each, grouped by what
// they do and in address order within a group.
#include <vector>

#include "game/support/routine.h"
#include "game/support/routine_table.h"

namespace game {

// The audio thread, the sample DMA cache, driver start-up and the tick.
#define SOUND_MANAGER_ROUTINES(X)

// ----

// The request entry points, their dispatch and the driver commands.
#define SOUND_REQUEST_ROUTINES(X)

// ----

// Sound effect and sequence starts, track allocation, loading and stops.
#define SOUND_START_ROUTINES(X)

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
#define SOUND_VOICE_ROUTINES(X)

// ----

#define SOUND_ROUTINES(X) \
    SOUND_MANAGER_ROUTINES(X) SOUND_REQUEST_ROUTINES(X) SOUND_START_ROUTINES(X) \
    SOUND_SEQUENCER_ROUTINES(X) SOUND_VOICE_ROUTINES(X)

SOUND_ROUTINES(GAME_DECLARE_ROUTINE)

std::span<const RoutineRow> sound_routines() {
    static const std::vector<RoutineRow> rows{SOUND_ROUTINES(GAME_ROUTINE_ROW)};
    return rows;
}

#undef SOUND_ROUTINES

}  // namespace game
