/*
 * Packs the copies one after another in a single byte buffer, with one entry per copy holding its
 * offset.
 */
#include "renderer/frame/rdram_snapshots.h"

#include <cstring>

namespace VE64 {

void RDRAMSnapshots::add(uint32_t pairIndex, uint32_t address, const uint8_t* bytes, uint32_t size) {
    const size_t needed = size_t(usedBytes_) + size;
    // Growing may move the buffer, so a pointer from data() must not be kept across an add.
    if (bytes_.size() < needed) bytes_.resize(needed + needed / 2);
    if (size != 0) std::memcpy(bytes_.data() + usedBytes_, bytes, size);
    entries_.push_back({pairIndex, address, usedBytes_, size});
    usedBytes_ += size;
}

const RDRAMSnapshots::Entry* RDRAMSnapshots::find(uint32_t pairIndex, uint32_t address) const {
    const Entry* found = nullptr;
    // The last match added wins, so pairs must be added in rising order.
    for (const Entry& entry : entries_)
        if (entry.address == address && entry.pairIndex <= pairIndex) found = &entry;
    return found;
}

void RDRAMSnapshots::reset() {
    usedBytes_ = 0;
    entries_.clear();
}

}  // namespace VE64
