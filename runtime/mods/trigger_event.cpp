// Kept apart from the table's file: a program that provides its own
// vuderu_trigger_event (tests of generated code) links the table without it.
#include <cstdio>
#include <cstring>

#include "common/log.h"
#include "runtime/mods/mod_events.h"
#include "runtime/mods/mod_runtime_hooks.h"

extern "C" void vuderu_trigger_event(uint8_t* rdram, vuderu_context* ctx, uint32_t event_index) {
    const auto& table = vuderu::mods::event_callbacks();
    if (event_index >= table.size()) {
        cvlog::verbatim(cvlog::Stream::Out, "Event %u triggered, but only %zu events have been registered!\n",
                        event_index, table.size());
        std::fflush(stdout);
        VUDERU_MOD_FATAL("Encountered an error with loaded mods: event index out of bounds");
    }
    // Kept on this call's own stack, not the hooks' stack: the return-value
    // accessors inside a callback still read the innermost hook point.
    vuderu_context saved;
    std::memcpy(&saved, ctx, sizeof saved);
    for (const vuderu::mods::RegisteredCallback& callback : table[event_index]) {
        std::get<vuderu_func*>(callback.func)(rdram, ctx);
        std::memcpy(ctx, &saved, sizeof saved);
    }
}
