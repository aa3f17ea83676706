#pragma once
// The emulated geometry processor's state, as far as the display-list control
// needs it so far: the segment table and address resolution, and the two resets.
// The matrix stacks, vertices, lights and viewport join it with the geometry
// commands.
#include <cstdint>

namespace VE64 {

class State;

class RSP {
public:
    explicit RSP(State* state);

    // Per display list; ends with resetExtended.
    void reset();
    // The per-workload state the extended commands change.
    void resetExtended();

    void setSegment(uint32_t segment, uint32_t base) { segments_[segment & 0xF] = base; }
    uint32_t segment(uint32_t segment) const { return segments_[segment & 0xF]; }

    // Segmented address to physical: the segment's base (bits 24-27) plus the low
    // 24 bits; with extended addressing on, an address with bit 31 set is its own.
    uint32_t fromSegmented(uint32_t address) const;
    // Resolved, then aligned to 8 bytes in the 24-bit physical space (31 bits for
    // an extended address).
    uint32_t fromSegmentedMasked(uint32_t address) const { return maskPhysicalAddress(fromSegmented(address), 0xFFFFF8u); }
    // The same to 4 bytes.
    uint32_t fromSegmentedMaskedWord(uint32_t address) const {
        return maskPhysicalAddress(fromSegmented(address), 0xFFFFFCu);
    }

private:
    uint32_t maskPhysicalAddress(uint32_t resolved, uint32_t mask) const;

    State* state_;
    uint32_t segments_[16] = {};
};

}  // namespace VE64
