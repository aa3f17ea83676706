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
#define SOUND_SEQUENCER_ROUTINES(X)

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

SOUND_ROUTINES(GAME_DECLARE_ROUTINE)

std::span<const RoutineRow> sound_routines() {
    static const std::vector<RoutineRow> rows{SOUND_ROUTINES(GAME_ROUTINE_ROW)};
    return rows;
}

#undef SOUND_ROUTINES

}  // namespace game
