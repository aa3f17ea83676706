/*
 * Resolves segmented addresses through sixteen bases, which neither reset touches, so they last
 * until setSegment replaces them.
 */
#include "renderer/rsp.h"

#include "renderer/state.h"

namespace VE64 {

RSP::RSP(State* state) : state_(state) { reset(); }

void RSP::reset() { resetExtended(); }

void RSP::resetExtended() {}

uint32_t RSP::fromSegmented(uint32_t address) const {
    if ((address & 0x80000000u) && state_->extendedAddressing) return address;
    // Segment 6 based at 0x200000 turns 0x06001000 into 0x201000.
    return segments_[(address >> 24) & 0xF] + (address & 0xFFFFFFu);
}

uint32_t RSP::maskPhysicalAddress(uint32_t resolved, uint32_t mask) const {
    if ((resolved & 0x80000000u) && state_->extendedAddressing) return resolved & 0x7FFFFFFFu;
    return resolved & mask;
}

}  // namespace VE64
