#include "game/main_section.h"

#include <algorithm>
#include <vector>

#include "common/log.h"
#include "game/shared/shared_routines.h"
#include "runtime/fatal_exits.h"

namespace game {

std::span<const vuderu::overlays::CodeSectionFunction> main_section_routines() {
    static const std::vector<vuderu::overlays::CodeSectionFunction> rows = [] {
        std::vector<RoutineRow> all;
        for (auto part : {collision_routines(), state_routines(), shared_routines(), shared_demo_routines()})
            all.insert(all.end(), part.begin(), part.end());
        std::sort(all.begin(), all.end(), [](const RoutineRow& a, const RoutineRow& b) { return a.vram < b.vram; });
        std::vector<vuderu::overlays::CodeSectionFunction> out;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const uint32_t vram = all[i].vram;
            if (vram < kMainVram || vram - kMainVram >= kMainSize || all[i].func == nullptr ||
                (i + 1 < all.size() && all[i + 1].vram == vram)) {
                cvlog::log(cvlog::Game, "main segment: bad routine row at 0x%08X", vram);
                vuderu::exit_process(1);
            }
            const uint32_t end = i + 1 < all.size() ? all[i + 1].vram : kMainVram + kMainSize;
            out.push_back({all[i].func, vram - kMainVram, end - vram});
        }
        return out;
    }();
    return rows;
}

}  // namespace game
