/*
 * Gathers the routine rows of seven subsystem folders into one boot segment table, built on the
 * first call.
 */
#include "game/boot_section.h"

#include <vector>

namespace game {

std::span<const vuderu::overlays::CodeSectionFunction> boot_section_routines() {
    // Static because the returned span only points into this vector, which must outlive the call.
    static const std::vector<vuderu::overlays::CodeSectionFunction> table = [] {
        // shared_routines() stays out, since code file 8 registers those rows.
        const std::span<const RoutineRow> parts[] = {sdk_routines(),      kernel_routines(),    core_routines(),
                                                     dlist_routines(),    sdk_math_routines(),  sdk_audio_routines(),
                                                     sound_routines()};
        return vuderu::overlays::join_section_routines("the boot segment", kBootVram, kBootSize, parts);
    }();
    return table;
}

}  // namespace game
