#pragma once
// A small synthetic game: a boot segment and two overlays linked at the same
// address, with routines that say who they are by setting v0.

#include <cstdint>
#include <cstring>

#include "runtime/code_sections.h"
#include "runtime/overlays.h"

namespace cvtest {

template <int Id>
void routine(uint8_t*, vuderu_context* ctx) {
    ctx->r2 = Id;
}

// The routine registered at vram called on a fresh context: its id, or -1 when none.
inline int64_t who_is_at(uint32_t vram) {
    vuderu_func* f = vuderu::overlays::find_function(vram);
    if (f == nullptr) return -1;
    vuderu_context ctx;
    std::memset(&ctx, 0, sizeof ctx);
    f(nullptr, &ctx);
    return static_cast<int64_t>(ctx.r2);
}

namespace sections {
using vuderu::overlays::section_routines;

inline constexpr auto kBoot = section_routines<0x80000400, 0x4D7D0>({
    {0x80000400, routine<1>, 0x50},
    {0x80000450, routine<2>, 0x20},
    {0x8002C0B0, routine<3>, 0},
});
inline constexpr auto kOverlayA = section_routines<0x80200000, 0x100>({
    {0x80200000, routine<10>, 0x40},
    {0x80200040, routine<11>, 0x40},
});
inline constexpr auto kOverlayB = section_routines<0x80200000, 0x200>({
    {0x80200000, routine<20>, 0x80},
    {0x80200180, routine<21>, 0x80},
});
}  // namespace sections

// Rows deliberately out of ROM order: preparation sorts them. After sorting the
// rows are boot 0, overlay A 1 (ROM 0x100F80, ending past the boot range), overlay B 2; overlay numbers 0 and 1 select A and B.
struct SectionFixture {
    vuderu::overlays::CodeSection rows[3] = {
        vuderu::overlays::code_section(0x00300000, 0x80200000, 0x200, 8, sections::kOverlayB),
        vuderu::overlays::code_section(0x00001000, 0x80000400, 0x4D7D0, 3, sections::kBoot),
        vuderu::overlays::code_section(0x00100F80, 0x80200000, 0x100, 6, sections::kOverlayA),
    };
    uint32_t overlay_rows[2] = {1, 2};

    SectionFixture() {
        vuderu::overlays::register_section_table(vuderu::overlays::section_table(rows, 10),
                                                 vuderu::overlays::overlay_table(overlay_rows));
        vuderu::overlays::set_lookup_miss_hook(nullptr);
        vuderu::overlays::prepare_sections();
    }
};

}  // namespace cvtest
