#pragma once
// The function map: N64 address -> host function of the routine registered there.
// Word-aligned addresses (every MIPS routine) live in pages of 64 KiB of address
// space, allocated on first use, so a lookup is two loads; the odd others go to
// a small hash map.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "runtime/vuderu_context.h"

namespace vuderu::overlays {

class FunctionMap {
public:
    vuderu_func* find(uint32_t vram) const {
        if ((vram & 3u) == 0) [[likely]] {
            const Page* page = pages_[vram >> kPageShift].get();
            return page ? page->slots[(vram & kPageMask) >> 2] : nullptr;
        }
        return find_unaligned(vram);
    }
    void set(uint32_t vram, vuderu_func* func);
    void erase(uint32_t vram);
    void clear();

private:
    static constexpr unsigned kPageShift = 16;
    static constexpr uint32_t kPageMask = (1u << kPageShift) - 1;
    struct Page {
        std::array<vuderu_func*, (1u << kPageShift) / 4> slots{};
    };
    vuderu_func* find_unaligned(uint32_t vram) const;

    static constexpr std::size_t kPageCount = std::size_t{1} << (32 - kPageShift);
    std::array<std::unique_ptr<Page>, kPageCount> pages_{};
    std::unordered_map<uint32_t, vuderu_func*> unaligned_;
};

// The one map every lookup reads.
extern FunctionMap function_map;

}  // namespace vuderu::overlays
