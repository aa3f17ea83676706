#pragma once
// Hook slots: one slot per hook point (a hooked game function's entry, or its
// returns), each with the mod functions registered on it in call order. Code at a
// hook point calls run_hook with its slot; every function of the slot runs from the
// registers of the hook point, and the registers are put back after each one, so a
// hook changes RDRAM but never its caller's registers. Return hooks read the value
// the hooked function is about to return through the "vuderuhook_get_return_"
// exports.
//
// The table is written only while mods load or unload (no game code runs then)
// and read without a lock by game threads.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/mods/generic_function.h"
#include "runtime/mods/runtime_exports.h"
#include "runtime/vuderu_context.h"

namespace vuderu::mods {

class ModRegistry;

// One registration of a mod function on a hook slot or an event.
struct RegisteredCallback {
    uint64_t mod_index = 0;  // the registering mod's index in the registry
    GenericFunction func;
};

struct HookSlot {
    std::vector<RegisteredCallback> entries;
    bool at_return = false;
};

// The slot table.
std::vector<HookSlot>& hook_slots();

// New slots are empty entry slots; slots below `count` keep their entries.
void set_hook_slot_count(size_t count);
void set_hook_slot_at_return(size_t slot, bool at_return);
void add_hook(size_t slot, uint64_t mod_index, GenericFunction func);
// Orders every slot by the mod order of its entries' mods: entry slots first mod
// first, return slots last mod first.
void sort_hooks(const ModRegistry& registry);
void clear_hook_slots();

// The saved contexts of the hooks running on this thread, innermost last. The
// bottom entry (zero-filled) is what the accessors read outside any hook.
std::vector<vuderu_context>& hook_context_stack();

}  // namespace vuderu::mods

extern "C" {
// Runs every function of hook slot `slot`; a slot past the table ends the process.
void run_hook(uint8_t* rdram, vuderu_context* ctx, uint64_t slot);
}

// The return-value accessors ("vuderuhook_get_return_", runtime_exports.h) put
// the innermost hook point's v0 (v1, f0) into the caller's result registers.
