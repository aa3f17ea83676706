/*
 * Turns the byte range of a transfer into 4 KiB page numbers and logs each page the first time
 * this trace meets it.
 */
#include "rsp/dma_page_trace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "common/log.h"

namespace rsp {

bool dma_trace_enabled() {
    static const bool enabled = std::getenv("RSPDMATRACE") != nullptr;
    return enabled;
}

void DmaPageTrace::record(const char* kind, uint32_t start, uint32_t bytes) {
    if (!dma_trace_enabled() || full_) return;
    // Zero bytes count as one: at start 0 the subtraction below would otherwise wrap to a huge
    // last page.
    const uint32_t span = bytes == 0 ? 1 : bytes;
    const uint32_t first = start >> 12;
    // Start 0x1FF8 with 16 bytes ends at 0x2007: pages 1 and 2.
    const uint32_t last = static_cast<uint32_t>((uint64_t{start} + span - 1) >> 12);
    for (uint32_t page = first; page <= last; ++page) {
        if (std::find(pages_, pages_ + count_, page) != pages_ + count_) continue;
        if (count_ == kMaxPages) {
            cvlog::log(cvlog::Rsp, "dma trace: more than 64 distinct pages; no longer listing");
            full_ = true;
            return;
        }
        pages_[count_++] = page;
        cvlog::log(cvlog::Rsp, "dma trace: %s RDRAM page 0x%08X..0x%08X", kind, page << 12, (page << 12) + 0xFFF);
    }
}

}  // namespace rsp
