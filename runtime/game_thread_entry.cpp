/*
 * Builds a thread's first register context and calls its entry routine through the function map.
 */
#include "runtime/game_thread_entry.h"

#include <cstring>

#include "runtime/game_registry.h"
#include "runtime/overlays.h"
#include "runtime/status_register.h"

void run_game_thread_entry(uint8_t* rdram, uint32_t entry, gpr sp, gpr arg) {
    const vuderu::GameRecord& game = vuderu::running_game_record();
    vuderu_context ctx;
    std::memset(&ctx, 0, sizeof ctx);
    ctx.r29 = sp;
    ctx.r4 = arg;
    vuderu::set_fr0_float_mode(&ctx);
    // The hook shares the context, so registers it changes reach the entry routine.
    if (game.thread_create_callback != nullptr) game.thread_create_callback(rdram, &ctx);
    get_function(static_cast<int32_t>(entry))(rdram, &ctx);
}
