/*
 * Stores, removes and clears the entries that lookups read. Word-aligned addresses go through one
 * slot routine that picks the near array or a page; the others use the hash map. Storing in the
 * near array marks its block, and clearing relies on those marks to know what to zero.
 */
#include "runtime/function_map.h"

#include <cstring>

namespace vuderu::overlays {

FunctionMap function_map;

vuderu_func* FunctionMap::near_[kNearSize / 4];

vuderu_func* FunctionMap::find_unaligned(uint32_t vram) const {
    auto it = unaligned_.find(vram);
    return it == unaligned_.end() ? nullptr : it->second;
}

vuderu_func** FunctionMap::slot(uint32_t vram, bool make) {
    // Unsigned subtraction sends addresses below the base to huge values, so one compare tests
    // both ends; 0x80801234 gives 0x801234, past the near range, and lands in page 0x8080, slot
    // 0x48D.
    const uint32_t near = vram - kNearBase;
    if (near < kNearSize) {
        const uint32_t index = near >> 2;
        if (make) near_blocks_set_.set(index >> kNearBlockShift);
        return &near_[index];
    }
    std::unique_ptr<Page>& page = pages_[vram >> kPageShift];
    if (!page) {
        if (!make) return nullptr;
        page = std::make_unique<Page>();
    }
    return &page->slots[(vram & kPageMask) >> 2];
}

void FunctionMap::set(uint32_t vram, vuderu_func* func) {
    if ((vram & 3u) != 0) {
        unaligned_[vram] = func;
        return;
    }
    *slot(vram, true) = func;
}

void FunctionMap::erase(uint32_t vram) {
    if ((vram & 3u) != 0) {
        unaligned_.erase(vram);
        return;
    }
    if (vuderu_func** s = slot(vram, false)) *s = nullptr;
}

void FunctionMap::clear() {
    constexpr std::size_t kBlockSlots = std::size_t{1} << kNearBlockShift;
    for (std::size_t b = 0; b < near_blocks_set_.size(); ++b)
        if (near_blocks_set_.test(b)) std::memset(&near_[b * kBlockSlots], 0, kBlockSlots * sizeof(vuderu_func*));
    near_blocks_set_.reset();
    for (auto& page : pages_) page.reset();
    unaligned_.clear();
}

}  // namespace vuderu::overlays
