#pragma once
// What mod code links against by name: the runtime's exported functions and the
// game's event names.

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/vuderu_context.h"

// A function exported to mods that also learns which mod called it.
using vuderu_func_with_mod_index = void(uint8_t* rdram, vuderu_context* ctx, size_t mod_index);

// Registers an export; a name already present keeps its first function.
void register_base_export(const std::string& name, vuderu_func* func);
void register_base_export_with_mod_index(const std::string& name, vuderu_func_with_mod_index* func);

namespace vuderu::overlays {

vuderu_func* find_base_export(const std::string& name);
vuderu_func_with_mod_index* find_base_export_with_mod_index(const std::string& name);

// The names of a null-terminated list become events 0, 1, 2, ... in list order;
// a repeated name keeps its first index.
void register_base_event_names(const char* const* names);
// The index of an event, or -1.
int64_t find_base_event_index(const std::string& name);
size_t base_event_count();

}  // namespace vuderu::overlays
