#pragma once
// Copies of framebuffer bytes in RDRAM taken while a workload was built, so the
// render side can load a framebuffer's rows as they were at a given pair.
#include <cstdint>
#include <vector>

namespace VE64 {

class RDRAMSnapshots {
public:
    struct Entry {
        uint32_t pairIndex = 0;
        uint32_t address = 0;  // RDRAM address of the first byte
        uint32_t offset = 0;   // into the byte store
        uint32_t size = 0;
    };

    // Appends a copy of `size` bytes; entries are never merged.
    void add(uint32_t pairIndex, uint32_t address, const uint8_t* bytes, uint32_t size);
    // The latest copy of `address` taken at or before `pairIndex`, or null.
    const Entry* find(uint32_t pairIndex, uint32_t address) const;
    const uint8_t* data(const Entry& entry) const { return bytes_.data() + entry.offset; }
    // Empties the store; the byte buffer keeps its storage.
    void reset();

    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    uint32_t usedBytes() const { return usedBytes_; }

private:
    uint32_t usedBytes_ = 0;
    std::vector<uint8_t> bytes_;
    std::vector<Entry> entries_;
};

}  // namespace VE64
