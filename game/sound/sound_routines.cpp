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
#define SOUND_SEQUENCER_ROUTINES(X)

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
