#pragma once
// Placement of sub-allocations inside one block of device memory.
//
// The default mode is a best-fit free list: free ranges are kept both by offset
// (to merge a freed range with its free neighbours) and by size (to find the
// smallest range that holds a request with its alignment). The linear mode places
// every allocation after the last live one and gives space back only from the top
// (stack order) or all at once when the block becomes empty.
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace rhi {

class FreeList {
public:
    static constexpr uint64_t NoSpace = UINT64_MAX;

    explicit FreeList(uint64_t size, bool linear = false);

    // Offset of a new range of `size` bytes aligned to `alignment` (a power of two),
    // or NoSpace. A size of 0 is treated as 1.
    uint64_t allocate(uint64_t size, uint64_t alignment);

    // Gives back a range returned by allocate, with the size it was asked for.
    void free(uint64_t offset, uint64_t size);

    uint64_t size() const { return size_; }
    uint64_t usedBytes() const { return used_; }
    uint32_t allocationCount() const { return allocationCount_; }
    bool isEmpty() const { return allocationCount_ == 0; }

    // Free ranges as (offset, size), by offset. In linear mode: the space above the top.
    std::vector<std::pair<uint64_t, uint64_t>> freeRanges() const;

private:
    void insertFree(uint64_t offset, uint64_t size);
    void eraseFree(std::map<uint64_t, uint64_t>::iterator it);

    uint64_t size_;
    bool linear_;
    uint64_t used_ = 0;
    uint32_t allocationCount_ = 0;

    // Best-fit mode.
    std::map<uint64_t, uint64_t> freeByOffset_;
    std::set<std::pair<uint64_t, uint64_t>> freeBySize_;

    // Linear mode: live ranges (offset to end) and the first byte above them.
    std::map<uint64_t, uint64_t> live_;
    uint64_t top_ = 0;
};

}  // namespace rhi
