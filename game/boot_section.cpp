#include "game/boot_section.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "runtime/fatal_exits.h"

namespace game {

std::span<const vuderu::overlays::CodeSectionFunction> boot_section_routines() {
    static const std::vector<vuderu::overlays::CodeSectionFunction> rows = [] {
        std::vector<RoutineRow> all;
        for (auto part : {sdk_routines(), kernel_routines(), core_routines(), dlist_routines(),
                          sdk_math_routines(), sdk_audio_routines(), sound_routines()})
            all.insert(all.end(), part.begin(), part.end());
        std::sort(all.begin(), all.end(), [](const RoutineRow& a, const RoutineRow& b) { return a.vram < b.vram; });
        std::vector<vuderu::overlays::CodeSectionFunction> out;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const uint32_t vram = all[i].vram;
            if (vram < kBootVram || vram - kBootVram >= kBootSize || all[i].func == nullptr ||
                (i + 1 < all.size() && all[i + 1].vram == vram)) {
                std::fprintf(stderr, "[cv] boot segment: bad routine row at 0x%08X\n", vram);
                vuderu::exit_process(1);
            }
            const uint32_t end = i + 1 < all.size() ? all[i + 1].vram : kBootVram + kBootSize;
            out.push_back({all[i].func, vram - kBootVram, end - vram});
        }
        return out;
    }();
    return rows;
}

}  // namespace game
