/*
 * Hands out and takes back offsets within a block, touching only its own bookkeeping and not the
 * memory. In best-fit mode allocating cuts a piece out of a free range and puts the leftovers
 * back, while freeing joins neighbours again. Both indexes must describe the same ranges, so
 * changes go through insertFree and eraseFree. Linear mode leaves them empty and moves top_. There
 * is no locking inside.
 */
#include "renderer/rhi/free_list.h"

#include <cassert>

namespace rhi {
namespace {

// The mask works only for powers of two: 13 aligned to 8 is (13 + 7) with the low three bits
// cleared, 16.
uint64_t alignUp(uint64_t value, uint64_t alignment) {
    return (value + alignment - 1) & ~(alignment - 1);
}

}  // namespace

FreeList::FreeList(uint64_t size, bool linear) : size_(size), linear_(linear) {
    if (!linear_ && size_ > 0) {
        insertFree(0, size_);
    }
}

void FreeList::insertFree(uint64_t offset, uint64_t size) {
    freeByOffset_.emplace(offset, size);
    freeBySize_.emplace(size, offset);
}

void FreeList::eraseFree(std::map<uint64_t, uint64_t>::iterator it) {
    // The size index goes first, because its key is read through the iterator that the next line
    // invalidates.
    freeBySize_.erase({it->second, it->first});
    freeByOffset_.erase(it);
}

uint64_t FreeList::allocate(uint64_t size, uint64_t alignment) {
    if (size == 0) {
        size = 1;
    }
    if (alignment == 0) {
        alignment = 1;
    }
    if (size > size_) {
        return NoSpace;
    }

    if (linear_) {
        const uint64_t offset = alignUp(top_, alignment);
        // An offset below top_ means that aligning wrapped around. Comparing size with the
        // remaining space avoids an overflow in offset + size.
        if (offset < top_ || offset > size_ || size > size_ - offset) {
            return NoSpace;
        }
        live_.emplace(offset, offset + size);
        top_ = offset + size;
        used_ += size;
        allocationCount_++;
        return offset;
    }

    // Smallest free range that holds the request once its start is aligned.
    for (auto it = freeBySize_.lower_bound({size, 0}); it != freeBySize_.end(); ++it) {
        const uint64_t rangeOffset = it->second;
        const uint64_t rangeSize = it->first;
        const uint64_t offset = alignUp(rangeOffset, alignment);
        const uint64_t padding = offset - rangeOffset;
        // For 64 bytes aligned to 256, a range at 100 of 200 bytes needs 156 of padding and keeps
        // only 44, so the search goes on. With 300 bytes it fits at 256 and leaves (100, 156) and
        // (320, 80) free.
        if (padding > rangeSize || size > rangeSize - padding) {
            continue;
        }
        eraseFree(freeByOffset_.find(rangeOffset));
        if (padding > 0) {
            insertFree(rangeOffset, padding);
        }
        const uint64_t tail = rangeSize - padding - size;
        if (tail > 0) {
            insertFree(offset + size, tail);
        }
        used_ += size;
        allocationCount_++;
        return offset;
    }
    return NoSpace;
}

void FreeList::free(uint64_t offset, uint64_t size) {
    // Mirrors allocate, so that a request of 0 gives back the one byte it took.
    if (size == 0) {
        size = 1;
    }
    assert(allocationCount_ > 0);
    used_ -= size;
    allocationCount_--;

    if (linear_) {
        live_.erase(offset);
        // With A, B and C placed in order, freeing B leaves the top alone; freeing C then drops it
        // to the end of A.
        top_ = live_.empty() ? 0 : live_.rbegin()->second;
        return;
    }

    // With (0, 64) and (128, 64) free, giving back (64, 64) merges all three into (0, 192).
    uint64_t start = offset;
    uint64_t end = offset + size;
    auto next = freeByOffset_.lower_bound(offset);
    if (next != freeByOffset_.begin()) {
        auto prev = std::prev(next);
        assert(prev->first + prev->second <= offset);
        if (prev->first + prev->second == offset) {
            start = prev->first;
            eraseFree(prev);
        }
    }
    if (next != freeByOffset_.end()) {
        assert(next->first >= end);
        if (next->first == end) {
            end = next->first + next->second;
            eraseFree(next);
        }
    }
    insertFree(start, end - start);
}

std::vector<std::pair<uint64_t, uint64_t>> FreeList::freeRanges() const {
    if (linear_) {
        if (top_ < size_) {
            return {{top_, size_ - top_}};
        }
        return {};
    }
    return {freeByOffset_.begin(), freeByOffset_.end()};
}

}  // namespace rhi
