#pragma once
// Loading a task's microcode data into DMEM before the microcode runs.
#include <cstdint>

#include "rsp/dma_page_trace.h"

namespace rsp {

// Copies 0xF80 bytes of microcode data from `address` (physical, rounded down to
// 8 bytes) to DMEM 0x000, keeping only what lies inside the 8 MB of RDRAM: a cut
// is reported (the first 8 times) and the pages read are traced. Each caller keeps
// a loader of its own, so its reports and traced pages are counted apart.
class UcodeDataLoader {
public:
    void load(uint8_t* rdram, uint32_t address);

private:
    unsigned clamp_reports_ = 0;
    DmaPageTrace trace_;
};

}  // namespace rsp
