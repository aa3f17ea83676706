#pragma once
// Hook slots and mod events: the tables that the loader fills while no game
// code runs, and the two functions generated code calls. Hooks and event
// callbacks run with the caller's registers and cannot change them: the context
// is restored from a saved copy after each call; what they write to RDRAM stays.

#include "runtime/vuderu_context.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vuderu::mods {

struct RegisteredCallback {
    size_t mod_index = 0;
    vuderu_func* func = nullptr;
};

struct HookSlot {
    std::vector<RegisteredCallback> entries;  // in call order
    bool at_return = false;
};

void set_hook_slot_count(size_t count);
void set_hook_slot_at_return(size_t slot, bool at_return);
void add_hook(size_t slot, size_t mod_index, vuderu_func* func);
void clear_hook_slots();

void set_event_count(size_t count);
void add_event_callback(size_t event_index, size_t mod_index, vuderu_func* func);
void clear_event_callbacks();

// Runs the functions of a hook slot; a slot past the table ends the process.
void run_hook(uint8_t* rdram, vuderu_context* ctx, uint64_t slot);
// Runs the callbacks of a global event; an index past the table ends the process.
void vuderu_trigger_event(uint8_t* rdram, vuderu_context* ctx, uint32_t event_index);

}  // namespace vuderu::mods
