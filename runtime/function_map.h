#pragma once
// The function map: N64 address -> host function of the routine registered there.
// Word-aligned addresses in the first 8 MiB of KSEG0, where a game's code runs,
// have one slot each in a single array, so a lookup there is one load; other
// word-aligned addresses live in pages of 64 KiB of address space, allocated on
// first use (two loads); the odd others go to a small hash map.
// The near slots are static storage, so there is one map: `function_map`.

#include <array>
#include <bitset>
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
            const uint32_t near = vram - kNearBase;
            if (near < kNearSize) [[likely]]
                return near_[near >> 2];
            const Page* page = pages_[vram >> kPageShift].get();
            return page ? page->slots[(vram & kPageMask) >> 2] : nullptr;
        }
        return find_unaligned(vram);
    }
    void set(uint32_t vram, vuderu_func* func);
    void erase(uint32_t vram);
    void clear();

private:
    static constexpr uint32_t kNearBase = 0x80000000u;
    static constexpr uint32_t kNearSize = 8u << 20;
    static constexpr unsigned kPageShift = 16;
    static constexpr uint32_t kPageMask = (1u << kPageShift) - 1;
    struct Page {
        std::array<vuderu_func*, (1u << kPageShift) / 4> slots{};
    };
    vuderu_func* find_unaligned(uint32_t vram) const;
    vuderu_func** slot(uint32_t vram, bool make);

    // kNearSize / 4 slots in zero-filled static storage, which the system maps
    // page by page as it is first touched: only the pages holding routines take
    // memory. A clear zeroes only the blocks of slots set since the last one.
    static vuderu_func* near_[kNearSize / 4];
    static constexpr unsigned kNearBlockShift = 9;  // 512 slots, 4 KiB
    std::bitset<((kNearSize / 4) >> kNearBlockShift)> near_blocks_set_{};
    static constexpr std::size_t kPageCount = std::size_t{1} << (32 - kPageShift);
    std::array<std::unique_ptr<Page>, kPageCount> pages_{};
    std::unordered_map<uint32_t, vuderu_func*> unaligned_;
};

// The one map every lookup reads.
extern FunctionMap function_map;

}  // namespace vuderu::overlays
