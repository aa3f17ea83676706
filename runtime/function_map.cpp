#include "runtime/function_map.h"

namespace vuderu::overlays {

FunctionMap function_map;

vuderu_func* FunctionMap::find_unaligned(uint32_t vram) const {
    auto it = unaligned_.find(vram);
    return it == unaligned_.end() ? nullptr : it->second;
}

void FunctionMap::set(uint32_t vram, vuderu_func* func) {
    if ((vram & 3u) != 0) {
        unaligned_[vram] = func;
        return;
    }
    std::unique_ptr<Page>& page = pages_[vram >> kPageShift];
    if (!page) page = std::make_unique<Page>();
    page->slots[(vram & kPageMask) >> 2] = func;
}

void FunctionMap::erase(uint32_t vram) {
    if ((vram & 3u) != 0) {
        unaligned_.erase(vram);
        return;
    }
    if (Page* page = pages_[vram >> kPageShift].get()) page->slots[(vram & kPageMask) >> 2] = nullptr;
}

void FunctionMap::clear() {
    for (auto& page : pages_) page.reset();
    unaligned_.clear();
}

}  // namespace vuderu::overlays
