// The one joiner of a code section's rows into its table.
#include <algorithm>

#include "common/log.h"
#include "runtime/code_sections.h"
#include "runtime/fatal_exits.h"

namespace vuderu::overlays {
namespace {

[[noreturn]] void bad_row(std::string_view section, uint32_t vram, const char* what) {
    cvlog::log(cvlog::Runtime, "section table of %.*s: routine at 0x%08X %s", static_cast<int>(section.size()),
               section.data(), vram, what);
    exit_process(1);
}

}  // namespace

std::vector<CodeSectionFunction> join_section_routines(std::string_view section, uint32_t link_vram, uint32_t size,
                                                       std::span<const std::span<const RoutineRow>> parts) {
    std::vector<RoutineRow> rows;
    for (std::span<const RoutineRow> part : parts) rows.insert(rows.end(), part.begin(), part.end());
    // Rows may arrive in any order across the parts; sorting puts each routine beside its
    // successor, which both the size and the duplicate check below rely on.
    std::sort(rows.begin(), rows.end(), [](const RoutineRow& a, const RoutineRow& b) { return a.vram < b.vram; });
    // Computed in 64 bits so that a section reaching the top of the address space does not wrap to
    // 0: 0xFFFFF000 + 0x1000 stays 0x100000000.
    const uint64_t end = uint64_t{link_vram} + size;
    std::vector<CodeSectionFunction> out;
    out.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RoutineRow& row = rows[i];
        if (row.vram < link_vram || row.vram >= end) bad_row(section, row.vram, "lies outside the section");
        if (row.func == nullptr) bad_row(section, row.vram, "has no function");
        // With the section at 0x80001000, size 0x100, and rows at 0x80001000 and 0x80001040, the
        // first spans 0x40 and the last 0xC0.
        const uint64_t next = i + 1 < rows.size() ? rows[i + 1].vram : end;
        if (next == row.vram) bad_row(section, row.vram, "is listed twice");
        uint64_t rom_size = next - row.vram;
        // A row size of 0 takes the whole gap; a stated size may be smaller, never larger.
        if (row.rom_size != 0) {
            if (row.rom_size > rom_size) bad_row(section, row.vram, "runs into the next routine or past the section's end");
            rom_size = row.rom_size;
        }
        out.push_back({row.func, row.vram - link_vram, static_cast<uint32_t>(rom_size)});
    }
    return out;
}

}  // namespace vuderu::overlays
