#pragma once
// The global event table: one list of mod callbacks per global event index (the
// runtime's named events first, then one block per loaded code mod). Mod code
// raises an event with vuderu_trigger_event; each callback runs from the raiser's
// registers, which are put back after it. Written only while mods load or
// unload; read without a lock by game threads.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/mods/mod_hooks.h"

namespace vuderu::mods {

std::vector<std::vector<RegisteredCallback>>& event_callbacks();

// New entries are empty; entries below `count` keep their callbacks.
void set_event_count(size_t count);
void add_event_callback(size_t event_index, uint64_t mod_index, GenericFunction func);
// Orders every event's callbacks by the mod order of their mods, first mod first.
void sort_event_callbacks(const ModRegistry& registry);
void clear_event_callbacks();

}  // namespace vuderu::mods

extern "C" {
// Runs the callbacks of event `event_index`; an index past the table ends the process.
void vuderu_trigger_event(uint8_t* rdram, vuderu_context* ctx, uint32_t event_index);
}
