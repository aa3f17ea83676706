// The game build of the program: the boot segment's entry routine, and the
// dump hash the build was configured with (CV_TARGET_HASH, cmake/CvOptions.cmake).
#include "port/game_build.h"

#include "game/boot_section.h"

namespace cv {

const GameBuild& game_build() {
    static const GameBuild build = [] {
        GameBuild b;
#if defined(CV_TARGET_HASH)
        b.dump_hash = static_cast<uint64_t>(CV_TARGET_HASH);
#endif
        for (const auto& row : game::boot_section_routines()) {
            if (row.offset == 0) b.entry = row.func;  // the section starts at the boot entry
        }
        return b;
    }();
    return build;
}

}  // namespace cv
