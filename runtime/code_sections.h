#pragma once
// The tables that describe the game's code: one `CodeSection` row per code
// section, each with its routines. Routines are written one row each, grouped by
// section, and the counts come from the tables themselves (a section whose rows
// come from several places is joined at run time by `join_section_routines`):
//
//   constexpr auto kBootRoutines = vuderu::overlays::section_routines<0x80000400, 0x4D7D0>({
//       {0x80000400, func_80000400, 0x50},
//       {0x80000450, func_80000450, 0x1C8},
//   });
//   vuderu::overlays::CodeSection rows[] = {
//       vuderu::overlays::code_section(0x1000, 0x80000400, 0x4D7D0, /*index*/ 3, kBootRoutines),
//   };
//   uint32_t overlays[] = {1, 2};
//   vuderu::overlays::register_section_table(vuderu::overlays::section_table(rows, 193),
//                                            vuderu::overlays::overlay_table(overlays));

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "runtime/vuderu_context.h"

namespace vuderu::overlays {

// One routine of a section. A ROM size of 0 marks a routine the runtime supplies
// in place of generated code (a host replacement of an SDK routine).
struct CodeSectionFunction {
    vuderu_func* func;
    uint32_t offset;    // from the section's link address
    uint32_t rom_size;  // bytes of MIPS code
};

// A relocation of a section's code (read by the mod loader; this game's sections have none).
struct RelocEntry {
    uint32_t offset;               // from the section's start
    uint32_t target_section_offset;
    uint16_t target_section;       // section index of the target
    uint8_t type;                  // MIPS relocation type
    uint8_t padding;
};

// One row of the section table. Rows are sorted in place by ROM offset when the
// sections are prepared, so they must be writable.
struct CodeSection {
    uint32_t rom_addr;
    uint32_t ram_addr;   // link address
    uint32_t size;
    const CodeSectionFunction* funcs;
    uint64_t num_funcs;
    const RelocEntry* relocs;
    uint64_t num_relocs;
    uint64_t index;      // slot in section_addresses
};

struct SectionTableInfo {
    CodeSection* code_sections;
    uint64_t num_code_sections;
    uint64_t total_num_sections;  // code and data sections alike; sizes section_addresses
};

// Overlay number n selects row table[n] of the section table.
struct OverlayIndexTable {
    const uint32_t* table;
    uint64_t len;
};

// A routine as written in a table: its link address rather than its offset.
struct RoutineRow {
    uint32_t vram;
    vuderu_func* func;
    uint32_t rom_size;
};

// The routines of the section linked at `LinkVram` with `Size` bytes, one row per
// routine. A routine outside the section stops the build (a routine without a
// function is reported when the table is registered).
template <uint32_t LinkVram, uint32_t Size, std::size_t N>
consteval std::array<CodeSectionFunction, N> section_routines(const RoutineRow (&rows)[N]) {
    std::array<CodeSectionFunction, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        if (rows[i].vram < LinkVram || rows[i].vram - LinkVram >= Size)
            throw std::logic_error("routine outside its section");
        out[i] = CodeSectionFunction{rows[i].func, rows[i].vram - LinkVram, rows[i].rom_size};
    }
    return out;
}

// One code section's table from its rows, given in any order and in any number
// of parts (the folders or modules whose code the section holds): sorted by
// address, each routine sized to the next row (the last to the section's end)
// unless its row gives a size. The process ends with a message naming the
// section and the address for two rows at one address, a row outside
// [link_vram, link_vram + size), a row without a function, or a row whose own
// size runs into the next routine or past the section's end.
std::vector<CodeSectionFunction> join_section_routines(std::string_view section, uint32_t link_vram, uint32_t size,
                                                       std::span<const std::span<const RoutineRow>> parts);

inline constexpr CodeSection code_section(uint32_t rom, uint32_t link_vram, uint32_t size,
                                          uint64_t index,
                                          std::span<const CodeSectionFunction> routines,
                                          std::span<const RelocEntry> relocs = {}) {
    return CodeSection{rom,         link_vram,      size, routines.data(), routines.size(),
                       relocs.data(), relocs.size(), index};
}

template <std::size_t N>
constexpr SectionTableInfo section_table(CodeSection (&rows)[N], uint64_t total_num_sections) {
    return SectionTableInfo{rows, N, total_num_sections};
}

template <std::size_t N>
constexpr OverlayIndexTable overlay_table(const uint32_t (&rows)[N]) {
    return OverlayIndexTable{rows, N};
}

}  // namespace vuderu::overlays
