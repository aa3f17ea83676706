/*
 * Builds the runtime's section table from the file map: one row for the boot segment, then one per
 * code file with its joined routines, and an overlay table that leads from file-map index to row.
 */
#include "port/code_file_sections.h"

#include <array>
#include <cstdio>
#include <vector>

#include "game/boot_section.h"
#include "game/code_files.h"
#include "port/file_loader_hooks.h"
#include "runtime/overlays.h"

namespace cv {
namespace {

// The game numbers its sections, code and data alike, up to this count.
constexpr uint64_t kTotalSections = 193;

struct SectionTables {
    std::vector<std::vector<vuderu::overlays::CodeSectionFunction>> routines;
    std::vector<vuderu::overlays::CodeSection> rows;
    std::array<uint32_t, kCodeFileRows> overlays{};
};

}  // namespace

void register_code_sections() {
    // The runtime is handed pointers into these tables, so they must outlive the call; a later
    // call rebuilds them in place.
    static SectionTables tables;
    // Sized before the loop, so routines[i] does not move after its row has been built from it.
    tables.routines.assign(kCodeFileRows, {});
    tables.rows.clear();
    tables.rows.push_back(vuderu::overlays::code_section(game::kBootRom, game::kBootVram, game::kBootSize, 0,
                                                         game::boot_section_routines()));
    for (std::size_t i = 0; i < kCodeFileRows; ++i) {
        const CodeFileRow& file = code_file_map[i];
        char name[24];
        std::snprintf(name, sizeof name, "code file %u", static_cast<unsigned>(file.file));
        tables.routines[i] =
            vuderu::overlays::join_section_routines(name, file.link, file.size, game::code_file_rows(file.file));
        tables.rows.push_back(
            vuderu::overlays::code_section(file.section_rom, file.link, file.size, i + 1, tables.routines[i]));
        // Row 0 is the boot segment, so file-map row 0 is section 1.
        tables.overlays[i] = static_cast<uint32_t>(i + 1);
    }
    vuderu::overlays::register_section_table({tables.rows.data(), tables.rows.size(), kTotalSections},
                                             {tables.overlays.data(), tables.overlays.size()});
}

void register_section_tables() {
    register_code_sections();
    install_lookup_miss_report();
}

}  // namespace cv
