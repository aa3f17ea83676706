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
#define SOUND_REQUEST_ROUTINES(X)

// ----

// Sound effect and sequence starts, track allocation, loading and stops.
#define SOUND_START_ROUTINES(X)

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
