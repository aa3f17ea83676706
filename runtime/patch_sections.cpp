/*
 * Keeps a build's patch sections, a private copy of their image and the hand-placed symbols, and
 * answers queries on them. register_patch_sections has to run first: the exports, the function map
 * and the row queries read the rows it stored, and until then they find none. A routine's N64
 * address is its row's ram_addr plus its own offset. The last functions also search the base
 * sections, to resolve a section and offset or to pair base routines with patch routines.
 */
#include "runtime/patch_sections.h"

#include <cstdio>
#include <vector>

#include "common/log.h"
#include "runtime/fatal_exits.h"
#include "runtime/function_map.h"
#include "runtime/mod_exports.h"
#include "runtime/rdram.h"

namespace vuderu::overlays {
namespace {

std::vector<uint8_t> g_patch_data;
// Borrowed from the caller, not copied: the rows and their function lists must outlive every query
// here.
CodeSection* g_patch_rows = nullptr;
uint64_t g_patch_count = 0;
std::unordered_map<uint32_t, uint16_t> g_patch_rows_by_rom;
std::unordered_map<uint32_t, vuderu_func*> g_manual_symbols;

// Matches only the exact start of a routine: with routines at 0x0 and 0x40, offset 0x44 finds
// nothing.
std::optional<CodeSectionFunction> find_in(const CodeSection& s, uint32_t offset) {
    if (offset >= s.size) return std::nullopt;
    for (uint64_t f = 0; f < s.num_funcs; ++f)
        if (s.funcs[f].offset == offset) return s.funcs[f];
    return std::nullopt;
}

}  // namespace

void register_patch_sections(const uint8_t* data, uint64_t size, CodeSection* rows, uint64_t count) {
    g_patch_data.assign(data, data + size);
    g_patch_rows = rows;
    g_patch_count = count;
    g_patch_rows_by_rom.clear();
    g_patch_rows_by_rom.reserve(count);
    // emplace keeps the first entry, so of two rows with one ROM address the lower row is found.
    for (uint64_t i = 0; i < count; ++i) g_patch_rows_by_rom.emplace(rows[i].rom_addr, static_cast<uint16_t>(i));
}

void register_patch_exports(const PatchExportEntry* list) {
    // A section at 0x80400000 with a routine at offset 0x40 gives the key 0x80400040, which an
    // export must name exactly.
    std::unordered_map<uint32_t, vuderu_func*> by_vram;
    for (uint64_t r = 0; r < g_patch_count; ++r) {
        const CodeSection& s = g_patch_rows[r];
        for (uint64_t f = 0; f < s.num_funcs; ++f) by_vram.emplace(s.ram_addr + s.funcs[f].offset, s.funcs[f].func);
    }
    for (; list != nullptr && list->name != nullptr; ++list) {
        auto it = by_vram.find(list->vram);
        // An export naming no patch routine would hand mods a null function: skip it.
        if (it == by_vram.end()) {
            cvlog::log(cvlog::Runtime, "Patch export %s names no patch routine (0x%08X); not exported", list->name,
                       list->vram);
            continue;
        }
        register_base_export(list->name, it->second);
    }
}

void register_manual_patch_symbols(const PatchSymbolEntry* list) {
    for (; list != nullptr && list->func != nullptr; ++list) {
        // The table is never cleared, so an address repeated in a later call is a duplicate too.
        if (!g_manual_symbols.emplace(list->vram, list->func).second) {
            cvlog::verbatim(cvlog::Stream::Out, "Duplicate manual patch symbol address: %08X\n", list->vram);
            VUDERU_FATAL("Duplicate manual patch symbol address (syms.ld)!");
        }
    }
}

void copy_patch_data_to_rdram(uint8_t* rdram, uint32_t address) {
    // store_u8 flips the low two address bits: for address 0x80400000, byte 0 lands at host offset
    // 0x400003. A plain memcpy would leave the bytes of each word reversed for game code.
    for (size_t i = 0; i < g_patch_data.size(); ++i)
        store_u8(rdram, address + static_cast<uint32_t>(i), g_patch_data[i]);
}

void map_patch_sections() {
    for (uint64_t r = 0; r < g_patch_count; ++r) {
        const CodeSection& s = g_patch_rows[r];
        for (uint64_t f = 0; f < s.num_funcs; ++f) function_map.set(s.ram_addr + s.funcs[f].offset, s.funcs[f].func);
    }
}

const std::unordered_map<uint32_t, uint16_t>& patch_sections_by_rom() { return g_patch_rows_by_rom; }

int64_t patch_section_link_address(uint16_t row) {
    // The 64-bit result keeps -1 apart from every 32-bit address, 0xFFFFFFFF included.
    return row < g_patch_count ? int64_t{g_patch_rows[row].ram_addr} : -1;
}

int64_t patch_section_rom(uint16_t row) {
    return row < g_patch_count ? int64_t{g_patch_rows[row].rom_addr} : -1;
}

const CodeSectionFunction* patch_section_function(uint16_t row, uint64_t n) {
    if (row >= g_patch_count || n >= g_patch_rows[row].num_funcs) return nullptr;
    return &g_patch_rows[row].funcs[n];
}

std::optional<CodeSectionFunction> find_patch_section_function(uint16_t row, uint32_t offset) {
    if (row >= g_patch_count) return std::nullopt;
    return find_in(g_patch_rows[row], offset);
}

RelocationList patch_section_relocations(uint16_t row) {
    if (row >= g_patch_count) return {nullptr, 0};
    return {g_patch_rows[row].relocs, g_patch_rows[row].num_relocs};
}

PatchData patch_data() { return {g_patch_data.data(), g_patch_data.size()}; }

vuderu_func* find_function_by_section_offset(uint16_t row, uint32_t offset) {
    if (auto fn = find_section_function(row, offset)) return fn->func;
    // For the manual section the offset is the symbol's full address, not a distance from a
    // section start.
    if (row == kManualPatchSection && is_manual_patch_address(offset)) {
        auto it = g_manual_symbols.find(offset);
        return it == g_manual_symbols.end() ? nullptr : it->second;
    }
    return nullptr;
}

vuderu_func* find_function_by_section_rom(uint32_t rom, uint32_t vram) {
    auto it = section_rows_by_rom().find(rom);
    if (it == section_rows_by_rom().end()) return nullptr;
    // With vram 0x80101040 and link address 0x80101000 the offset is 0x40.
    return find_function_by_section_offset(it->second, vram - section_link_address(it->second));
}

std::unordered_map<vuderu_func*, std::pair<uint16_t, uint64_t>> map_patched_functions() {
    // Keyed by host function pointer, so a base routine matches only if a patch row holds the same
    // pointer; emplace keeps the lowest row and index.
    std::unordered_map<vuderu_func*, std::pair<uint16_t, uint64_t>> in_patches;
    for (uint64_t r = 0; r < g_patch_count; ++r) {
        const CodeSection& s = g_patch_rows[r];
        for (uint64_t f = 0; f < s.num_funcs; ++f)
            in_patches.emplace(s.funcs[f].func, std::pair{static_cast<uint16_t>(r), f});
    }
    std::unordered_map<vuderu_func*, std::pair<uint16_t, uint64_t>> out;
    const uint64_t rows = code_section_count();
    for (uint64_t r = 0; r < rows; ++r) {
        const uint16_t row = static_cast<uint16_t>(r);
        // The first index without a function ends the walk over a base section.
        for (uint64_t f = 0;; ++f) {
            auto fn = base_section_function(row, f);
            if (!fn) break;
            auto it = in_patches.find(fn->func);
            if (it != in_patches.end()) out.emplace(fn->func, it->second);
        }
    }
    return out;
}

}  // namespace vuderu::overlays
