#pragma once
// Patch sections: code and data a build adds on top of the game's own sections
// for mods to link against, and symbols placed by hand in the manual-patch range.
// This game registers none; the operations stay available to the mod loader.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

#include "runtime/code_sections.h"
#include "runtime/overlays.h"

namespace vuderu::overlays {

// A list of these ends at the first entry whose function is null.
struct PatchSymbolEntry {
    uint32_t vram;
    vuderu_func* func;
};
// A list of these ends at the first entry whose name is null.
struct PatchExportEntry {
    const char* name;
    uint32_t vram;
};

// The section number under which mods name manual patch symbols.
inline constexpr uint16_t kManualPatchSection = 0xFFFE;
inline constexpr bool is_manual_patch_address(uint32_t vram) {
    return vram >= 0x8F000000u && vram < 0x90000000u;
}

void register_patch_sections(const uint8_t* data, uint64_t size, CodeSection* rows, uint64_t count);
// Exports each listed patch routine under its name.
void register_patch_exports(const PatchExportEntry* list);
// A symbol address registered twice is reported and ends the process (status 1).
void register_manual_patch_symbols(const PatchSymbolEntry* list);
// Byte i of the patch image goes to N64 address address + i.
void copy_patch_data_to_rdram(uint8_t* rdram, uint32_t address);

// Maps every patch routine at its link address (run by prepare_sections).
void map_patch_sections();

const std::unordered_map<uint32_t, uint16_t>& patch_sections_by_rom();
int64_t patch_section_link_address(uint16_t row);  // -1 past the rows
int64_t patch_section_rom(uint16_t row);           // -1 past the rows
const CodeSectionFunction* patch_section_function(uint16_t row, uint64_t n);
std::optional<CodeSectionFunction> find_patch_section_function(uint16_t row, uint32_t offset);
RelocationList patch_section_relocations(uint16_t row);
struct PatchData {
    const uint8_t* data;
    size_t size;
};
PatchData patch_data();

// The routine at offset in a base section, or a manual patch symbol for the
// manual-patch section; null when there is none.
vuderu_func* find_function_by_section_offset(uint16_t row, uint32_t offset);
vuderu_func* find_function_by_section_rom(uint32_t rom, uint32_t vram);

// Every host function that occurs both in a patch section and in a base section,
// with the patch row and index of its first occurrence there.
std::unordered_map<vuderu_func*, std::pair<uint16_t, uint64_t>> map_patched_functions();

}  // namespace vuderu::overlays
