#pragma once
// Code sections, their loading at N64 addresses, and the lookup of a routine by
// its N64 address. Game code never calls another routine directly: it asks
// `get_function` for the host function registered at the callee's address.
//
// The map is changed only before the game starts or by the one game thread that
// runs at a time, so nothing here takes a lock.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "runtime/code_sections.h"
#include "runtime/vuderu_context.h"

// The host function registered at `vram`. When there is none, the lookup-miss
// hook runs, then "Failed to find function at 0x%08X" goes to standard error and
// the process ends with status 1.
// C linkage, as generated C text calls it.
extern "C" vuderu_func* get_function(int32_t vram);

// Where each section stands now, by section index: the array mod libraries read
// under this name. Reallocated by each preparation of the sections.
extern "C" int32_t* section_addresses;

#define LOOKUP_FUNC(vram) get_function(static_cast<int32_t>(vram))

namespace vuderu::overlays {

// Registration, before the runtime starts. The table is checked here: a section
// index past the game's section count or used by two rows, a routine outside its
// section or registered twice at one offset, an overlay number naming no row:
// each is reported and ends the process with status 1.
void register_section_table(SectionTableInfo sections, OverlayIndexTable overlays);

using LookupMissHook = void (*)(uint32_t vram);
void set_lookup_miss_hook(LookupMissHook hook);

// Each game start: forget every mapping, sort the rows by ROM offset, put every
// section back at its link address.
void prepare_sections();

// Loads the sections that lie wholly inside ROM [rom, rom + size), each at ram plus
// its distance from rom.
void load_sections_in_rom_range(uint32_t rom, int32_t ram, uint32_t size);

// Maps every routine of `row` at ram + offset, replacing what was there.
void load_section(uint16_t row, int32_t ram);

// An overlay number past the overlay table is reported and ends the process
// (status 1). Unloading an overlay that is not loaded does nothing.
void load_section_by_overlay_number(uint32_t number, int32_t ram);
void unload_section_by_overlay_number(uint32_t number);

// Unloads every loaded section lying wholly inside RAM [ram, ram + size); one that
// lies only partly inside ends the process with status 1.
void unload_sections_in_ram_range(int32_t ram, uint32_t size);

// The host function registered at `vram`, or null; never ends the process.
vuderu_func* find_function(uint32_t vram);

// Maps `func` at `vram`, replacing any earlier mapping (runtime-supplied routines,
// mod replacements).
void add_runtime_function(int32_t vram, vuderu_func* func);
// Forgets whatever is mapped at `vram`.
void remove_runtime_function(int32_t vram);

// The host function of the routine at `offset` in the section whose slot in
// section_addresses is `section_index`, or null (the mod loader's game-routine calls).
vuderu_func* get_func_by_section_index_function_offset(uint16_t section_index, uint32_t offset);

struct LoadedSectionRecord {
    int32_t loaded_ram_addr;
    uint64_t section_table_index;
};
const std::vector<LoadedSectionRecord>& loaded_sections();

// Where each section stands now (its link address when not loaded elsewhere),
// by section index (the same array as ::section_addresses).
const std::vector<int32_t>& current_section_addresses();

// The most recent lookups of the calling thread.
struct RecentLookupEntry {
    uint32_t vram;
    uint32_t repeat_count;
};
inline constexpr uint64_t kRecentLookupCount = 32;
// Copies up to n of the last entries, oldest first; returns how many.
uint64_t copy_recent_lookups(RecentLookupEntry* out, uint64_t n);
// All lookups the calling thread resolved (a repeat of the last one not counted).
uint64_t recent_lookup_total();

// Queries for the mod loader.
const std::unordered_map<uint32_t, uint16_t>& section_rows_by_rom();
uint32_t section_link_address(uint16_t row);
uint32_t section_size(uint16_t row);
// The row's slot in section_addresses (its section index).
uint64_t section_slot(uint16_t row);
struct RelocationList {
    const RelocEntry* relocs;
    uint64_t count;
};
RelocationList section_relocations(uint16_t row);
std::optional<CodeSectionFunction> find_section_function(uint16_t row, uint32_t offset);
// Routine n of a row in table order, or nothing past the row's routines or the rows.
std::optional<CodeSectionFunction> base_section_function(uint16_t row, uint64_t n);
uint64_t code_section_count();

}  // namespace vuderu::overlays
