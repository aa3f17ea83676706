/*
 * Builds the main segment's routine table once and serves it as a view.
 */
#include "game/main_section.h"

#include <vector>

#include "game/code_files.h"

namespace game {

std::span<const vuderu::overlays::CodeSectionFunction> main_section_routines() {
    // A function-local static is built on the first call and kept, so the returned span stays
    // valid.
    static const std::vector<vuderu::overlays::CodeSectionFunction> table =
        vuderu::overlays::join_section_routines("code file 8", kMainVram, kMainSize, code_file_rows(kMainFile));
    return table;
}

}  // namespace game
