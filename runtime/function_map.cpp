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
    const uint32_t near = vram - kNearBase;
    if (near < kNearSize) {
        const uint32_t index = near >> 2;
        if (make) {
            if (index < near_low_) near_low_ = index;
            if (index >= near_high_) near_high_ = index + 1;
        }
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
    if (near_low_ < near_high_)
        std::memset(&near_[near_low_], 0, (near_high_ - near_low_) * sizeof(vuderu_func*));
    near_low_ = kNearSize / 4;
    near_high_ = 0;
    for (auto& page : pages_) page.reset();
    unaligned_.clear();
}

}  // namespace vuderu::overlays
