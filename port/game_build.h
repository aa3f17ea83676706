#pragma once
// What the build of the vuderuiled game fixes in the game record: the hash of
// the one dump it runs and the routine the game is entered at. Linked into each
// executable on its own, like the pinned target: the program takes the real
// game's (`cv_game_build` in port/CMakeLists.txt, with the hash from the CMake
// cache), a test program a small synthetic game of its own.
#include <cstdint>
#include <memory>

#include "os/callbacks.h"
#include "os/renderer_context.h"
#include "runtime/vuderu_context.h"

namespace cv {

struct GameBuild {
    // XXH3-64 (seed 0) of the big-endian dump; 0 when the build was configured without it.
    uint64_t dump_hash = 0;
    // The routine at the boot entry 0x80000400.
    vuderu_func* entry = nullptr;
    // The renderer context the port wraps; null: the frontend's. A test build
    // that runs without a GPU names a headless one here.
    std::unique_ptr<n64os::renderer::RendererContext> (*make_renderer)(uint8_t* rdram, n64os::WindowHandle window,
                                                                       int present_mode) = nullptr;
};

const GameBuild& game_build();

}  // namespace cv
