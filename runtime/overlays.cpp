/*
 * Keeps the map from N64 addresses to host functions in step with the code sections as they are
 * loaded, moved and unloaded. A table is registered and checked first, then prepare_sections sorts
 * it and resets the state, and after that sections can be loaded. A load updates three things
 * together: function_map, the section's slot in g_section_addresses and a record in g_loaded; an
 * unload takes them back. A row is a position in the table sorted by ROM offset, whereas a section
 * index picks the slot, so the two numbers are not interchangeable.
 */
#include "runtime/overlays.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <unordered_set>

#include "common/log.h"
#include "runtime/fatal_exits.h"
#include "runtime/function_map.h"
#include "runtime/patch_sections.h"

// Points into g_section_addresses and is null until the first prepare_sections.
int32_t* section_addresses = nullptr;

namespace vuderu::overlays {
namespace {

// Holds a pointer to the registrant's rows, not a copy of them. The rows must outlive their use
// here and be writable, since prepare_sections sorts them in place.
SectionTableInfo g_sections{};
OverlayIndexTable g_overlays{};
std::vector<int32_t> g_section_addresses;
// One record per load, in load order. This list, not the address slot, tells whether a section is
// loaded: a slot shows the link address for an unloaded section too.
std::vector<LoadedSectionRecord> g_loaded;
std::unordered_map<uint32_t, uint16_t> g_rows_by_rom;

// The first snprintf only measures, and its result excludes the terminator. The second is given
// one byte more than the string's size, so its terminator lands on the string's own.
template <typename... Args>
std::string format(const char* fmt, Args... args) {
    const int n = std::snprintf(nullptr, 0, fmt, args...);
    std::string out(static_cast<size_t>(n), '\0');
    std::snprintf(out.data(), out.size() + 1, fmt, args...);
    return out;
}

// A fatal message under the runtime's log tag (the fatal exit prints it as it is).
std::string tagged(const std::string& message) { return std::string(cvlog::tag(cvlog::Runtime)) + " " + message; }

// Must not return: the checks below go on to use the pointers and indexes they have just tested.
[[noreturn]] void table_error(const std::string& message) {
    fatal_error(tagged("Bad section table: " + message), __func__, __FILE__, __LINE__);
}

// Later code relies on what is established here: rows fit in uint16_t, section indexes are valid
// slots and unique, routine offsets are unique within a section, and overlay entries name existing
// rows. The table is still in registration order at this point.
void check_section_table(const SectionTableInfo& sections, const OverlayIndexTable& overlays) {
    if (sections.num_code_sections > 0xFFFF)
        table_error(format("%" PRIu64 " code sections, at most 65535 are supported",
                           sections.num_code_sections));
    if (sections.num_code_sections > 0 && sections.code_sections == nullptr)
        table_error("the section rows are missing");
    // Maps a section index to the row that claimed it, with -1 for unclaimed, so that a duplicate
    // can be reported with both ROM offsets.
    std::vector<int64_t> row_of_index(sections.total_num_sections, -1);
    for (uint64_t i = 0; i < sections.num_code_sections; ++i) {
        const CodeSection& s = sections.code_sections[i];
        if (s.index >= sections.total_num_sections)
            table_error(format("section at rom 0x%08X has index %" PRIu64
                               ", past the %" PRIu64 " sections of the game",
                               s.rom_addr, s.index, sections.total_num_sections));
        if (row_of_index[s.index] >= 0)
            table_error(format("section index %" PRIu64
                               " registered twice (rom 0x%08X and rom 0x%08X)",
                               s.index, sections.code_sections[row_of_index[s.index]].rom_addr,
                               s.rom_addr));
        row_of_index[s.index] = static_cast<int64_t>(i);
        if (s.num_funcs > 0 && s.funcs == nullptr)
            table_error(format("section at rom 0x%08X has no routine list", s.rom_addr));
        std::unordered_set<uint32_t> offsets;
        for (uint64_t f = 0; f < s.num_funcs; ++f) {
            const CodeSectionFunction& fn = s.funcs[f];
            if (fn.func == nullptr)
                table_error(format("routine at 0x%08X has no function", s.ram_addr + fn.offset));
            // An offset equal to the size is already outside: in a section of 0x100 bytes, 0xFC
            // passes and 0x100 does not.
            if (fn.offset >= s.size)
                table_error(format("routine at offset 0x%X lies outside its section "
                                   "(rom 0x%08X, 0x%X bytes)",
                                   fn.offset, s.rom_addr, s.size));
            if (!offsets.insert(fn.offset).second)
                table_error(format("routine at 0x%08X registered twice", s.ram_addr + fn.offset));
        }
    }
    if (overlays.len > 0 && overlays.table == nullptr) table_error("the overlay table is missing");
    for (uint64_t n = 0; n < overlays.len; ++n) {
        if (overlays.table[n] >= sections.num_code_sections)
            table_error(format("overlay %" PRIu64 " names row %u of %" PRIu64 " code sections", n,
                               overlays.table[n], sections.num_code_sections));
    }
}

// The row of an overlay number; a number past the table ends the process.
uint16_t overlay_row(uint32_t number, const char* caller) {
    if (number >= g_overlays.len)
        fatal_error(tagged(format("Overlay number %u is out of range (%" PRIu64 " overlays)", number, g_overlays.len)),
                    caller, __FILE__, __LINE__);
    // The cast loses nothing, as check_section_table limits entries to existing rows and rows to
    // 65535. The entry is used as a position in the table after sorting by ROM offset.
    return static_cast<uint16_t>(g_overlays.table[number]);
}

// Returns a reference into the vector, valid until prepare_sections assigns it anew. Before the
// first preparation the vector is empty, so a use that comes too early ends the process here.
int32_t& address_slot(const CodeSection& s) {
    if (s.index >= g_section_addresses.size())
        fatal_error(tagged(format("Section at rom 0x%08X used before the sections were prepared", s.rom_addr)),
                    __func__, __FILE__, __LINE__);
    return g_section_addresses[s.index];
}

}  // namespace

void register_section_table(SectionTableInfo sections, OverlayIndexTable overlays) {
    check_section_table(sections, overlays);
    g_sections = sections;
    g_overlays = overlays;
}

// Clearing comes first and map_patch_sections last, as the patch mappings would otherwise be
// wiped. Functions added with add_runtime_function are forgotten as well and have to be added
// again after this call.
void prepare_sections() {
    function_map.clear();
    g_loaded.clear();
    // Slots whose index has no code row stay 0. The assignment can move the storage, so the
    // exported pointer is set again right after it.
    g_section_addresses.assign(g_sections.total_num_sections, 0);
    ::section_addresses = g_section_addresses.data();
    CodeSection* rows = g_sections.code_sections;
    const uint64_t count = g_sections.num_code_sections;
    // The binary searches in load_sections_in_rom_range need this order. The sort is stable so
    // that rows sharing a ROM offset keep their registration order, and emplace below then keeps
    // the first of them.
    if (count > 0)
        std::stable_sort(rows, rows + count, [](const CodeSection& a, const CodeSection& b) {
            return a.rom_addr < b.rom_addr;
        });
    g_rows_by_rom.clear();
    for (uint64_t i = 0; i < count; ++i) {
        g_section_addresses[rows[i].index] = static_cast<int32_t>(rows[i].ram_addr);
        g_rows_by_rom.emplace(rows[i].rom_addr, static_cast<uint16_t>(i));
    }
    map_patch_sections();
}

void load_section(uint16_t row, int32_t ram) {
    if (row >= g_sections.num_code_sections)
        fatal_error(tagged(format("Section row %u is out of range (%" PRIu64 " code sections)", row,
                                  g_sections.num_code_sections)),
                    __func__, __FILE__, __LINE__);
    const CodeSection& s = g_sections.code_sections[row];
    // Fetched before any mapping is made, so a load without preparation stops before it changes
    // the map.
    int32_t& slot = address_slot(s);
    // Addresses are added as unsigned, because N64 addresses such as 0x80200000 are negative as
    // int32_t. A routine at offset 0x40 of a section loaded there is mapped at 0x80200040.
    const uint32_t base = static_cast<uint32_t>(ram);
    for (uint64_t f = 0; f < s.num_funcs; ++f) function_map.set(base + s.funcs[f].offset, s.funcs[f].func);
    g_loaded.push_back({ram, row});
    slot = ram;
}

void load_sections_in_rom_range(uint32_t rom, int32_t ram, uint32_t size) {
    const uint64_t count = g_sections.num_code_sections;
    if (count == 0) return;
    const CodeSection* rows = g_sections.code_sections;
    const CodeSection* end = rows + count;
    // Widened to 64 bits so that a range reaching the top of the 32-bit space does not wrap to a
    // small end.
    const uint64_t range_end = uint64_t{rom} + size;
    // First row starting at or after `rom`. A section that begins earlier is left out even if it
    // reaches into the range.
    const CodeSection* first = std::lower_bound(
        rows, end, rom, [](const CodeSection& s, uint32_t r) { return s.rom_addr < r; });
    // First row that ends beyond the range, which relies on ends rising along with starts. With
    // rom 0x1000, size 0x300 and sections at 0x1000, 0x1100 and 0x1300 ending at 0x1100, 0x1300
    // and 0x1400, this is the third row; the first two load, at ram and ram + 0x100.
    const CodeSection* last = std::upper_bound(
        rows, end, range_end,
        [](uint64_t e, const CodeSection& s) { return e < uint64_t{s.rom_addr} + s.size; });
    // The comparison has to be < and not !=: for a range inside a single section, `last` is that
    // section and `first` the one after it, so nothing may load.
    for (const CodeSection* s = first; s < last; ++s)
        load_section(static_cast<uint16_t>(s - rows),
                     static_cast<int32_t>(static_cast<uint32_t>(ram) + (s->rom_addr - rom)));
}

void load_section_by_overlay_number(uint32_t number, int32_t ram) {
    const uint16_t row = overlay_row(number, __func__);
    const CodeSection& s = g_sections.code_sections[row];
    // A slot away from the link address means the overlay stands elsewhere; unloading it first
    // stops its old addresses from resolving to its routines.
    if (address_slot(s) != static_cast<int32_t>(s.ram_addr)) unload_section_by_overlay_number(number);
    load_section(row, ram);
}

void unload_section_by_overlay_number(uint32_t number) {
    const uint16_t row = overlay_row(number, __func__);
    // Finds the earliest record for the row. Its address is the base for the unmapping, so the
    // record is erased only at the end.
    auto it = std::find_if(g_loaded.begin(), g_loaded.end(),
                           [row](const LoadedSectionRecord& r) { return r.section_table_index == row; });
    if (it == g_loaded.end()) return;
    const CodeSection& s = g_sections.code_sections[row];
    const uint32_t base = static_cast<uint32_t>(it->loaded_ram_addr);
    for (uint64_t f = 0; f < s.num_funcs; ++f) {
        const uint32_t vram = base + s.funcs[f].offset;
        // A mapping that a later load or a runtime function replaced stays.
        if (function_map.find(vram) == s.funcs[f].func) function_map.erase(vram);
    }
    address_slot(s) = static_cast<int32_t>(s.ram_addr);
    g_loaded.erase(it);
}

void unload_sections_in_ram_range(int32_t ram, uint32_t size) {
    const uint64_t range_end = uint64_t{static_cast<uint32_t>(ram)} + size;
    for (auto it = g_loaded.begin(); it != g_loaded.end();) {
        const CodeSection& s = g_sections.code_sections[it->section_table_index];
        const int32_t start = it->loaded_ram_addr;
        const uint64_t end = uint64_t{static_cast<uint32_t>(start)} + s.size;
        // Ranges that merely touch do not overlap: a section ending exactly at `ram`, or starting
        // exactly at the range's end, stays loaded.
        const bool outside = end <= static_cast<uint32_t>(ram) ||
                             uint64_t{static_cast<uint32_t>(start)} >= range_end;
        if (outside) {
            ++it;
            continue;
        }
        // For example, a section of 0x1000 bytes at 0x80200000 against a range of 0x800 bytes from
        // the same address overlaps but ends beyond it, so the process ends.
        if (start < ram || end > range_end) {
            cvlog::verbatim(cvlog::Stream::Err,
                            "Cannot partially unload section\n"
                            "  rom: 0x%08X size: 0x%08X loaded_addr: 0x%08X\n"
                            "  unloaded_ram: 0x%08X unloaded_size : 0x%08X\n",
                            s.rom_addr, s.size, static_cast<uint32_t>(start), static_cast<uint32_t>(ram), size);
            exit_process(1);
        }
        for (uint64_t f = 0; f < s.num_funcs; ++f)
            function_map.erase(static_cast<uint32_t>(start) + s.funcs[f].offset);
        address_slot(s) = static_cast<int32_t>(s.ram_addr);
        // erase returns the record that follows, so the loop advances only in the branch that
        // keeps a record.
        it = g_loaded.erase(it);
    }
}

vuderu_func* find_function(uint32_t vram) { return function_map.find(vram); }

// Leaves no record in g_loaded and touches no address slot.
void add_runtime_function(int32_t vram, vuderu_func* func) {
    function_map.set(static_cast<uint32_t>(vram), func);
}

void remove_runtime_function(int32_t vram) { function_map.erase(static_cast<uint32_t>(vram)); }

const std::vector<LoadedSectionRecord>& loaded_sections() { return g_loaded; }
const std::vector<int32_t>& current_section_addresses() { return g_section_addresses; }
const std::unordered_map<uint32_t, uint16_t>& section_rows_by_rom() { return g_rows_by_rom; }
// Searches all rows because they are ordered by ROM offset, not by section index. Indexes are
// unique, so once the row is found a missing offset settles the answer.
vuderu_func* get_func_by_section_index_function_offset(uint16_t section_index, uint32_t offset) {
    for (uint64_t row = 0; row < g_sections.num_code_sections; ++row) {
        const CodeSection& s = g_sections.code_sections[row];
        if (s.index != section_index) continue;
        for (uint64_t i = 0; i < s.num_funcs; ++i)
            if (s.funcs[i].offset == offset) return s.funcs[i].func;
        return nullptr;
    }
    return nullptr;
}

uint64_t code_section_count() { return g_sections.num_code_sections; }

// This and the next two accessors index the table directly: `row` must be below
// code_section_count().
uint32_t section_link_address(uint16_t row) { return g_sections.code_sections[row].ram_addr; }
uint32_t section_size(uint16_t row) { return g_sections.code_sections[row].size; }
uint64_t section_slot(uint16_t row) { return g_sections.code_sections[row].index; }

RelocationList section_relocations(uint16_t row) {
    if (row >= g_sections.num_code_sections) return {nullptr, 0};
    const CodeSection& s = g_sections.code_sections[row];
    return {s.relocs, s.num_relocs};
}

// Matches only the exact start of a routine; an offset in the middle of one gives nothing.
std::optional<CodeSectionFunction> find_section_function(uint16_t row, uint32_t offset) {
    if (row >= g_sections.num_code_sections) return std::nullopt;
    const CodeSection& s = g_sections.code_sections[row];
    if (offset >= s.size) return std::nullopt;
    for (uint64_t f = 0; f < s.num_funcs; ++f)
        if (s.funcs[f].offset == offset) return s.funcs[f];
    return std::nullopt;
}

std::optional<CodeSectionFunction> base_section_function(uint16_t row, uint64_t n) {
    if (row >= g_sections.num_code_sections || n >= g_sections.code_sections[row].num_funcs)
        return std::nullopt;
    return g_sections.code_sections[row].funcs[n];
}

}  // namespace vuderu::overlays
