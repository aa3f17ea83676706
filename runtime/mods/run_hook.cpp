// Kept apart from the table's file: a program that provides its own run_hook
// (tests of generated code) links the table without this definition.
#include <cstdio>
#include <cstring>

#include "common/log.h"
#include "runtime/mods/mod_hooks.h"
#include "runtime/mods/mod_runtime_hooks.h"

extern "C" void run_hook(uint8_t* rdram, vuderu_context* ctx, uint64_t slot) {
    const std::vector<vuderu::mods::HookSlot>& slots = vuderu::mods::hook_slots();
    if (slot >= slots.size()) {
        cvlog::verbatim(cvlog::Stream::Out, "Hook slot %zu triggered, but only %zu hook slots have been registered!\n",
                        static_cast<size_t>(slot), slots.size());
        std::fflush(stdout);
        VUDERU_MOD_FATAL("Encountered an error with loaded mods: hook slot out of bounds");
    }
    std::vector<vuderu_context>& stack = vuderu::mods::hook_context_stack();
    const size_t depth = stack.size();
    stack.push_back(*ctx);
    for (const vuderu::mods::RegisteredCallback& entry : slots[slot].entries) {
        std::get<vuderu_func*>(entry.func)(rdram, ctx);
        // A nested hook may have grown the stack: read the entry by its position.
        std::memcpy(ctx, &stack[depth], sizeof *ctx);
    }
    stack.pop_back();
}
