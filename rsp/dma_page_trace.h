#pragma once
// The RDRAM pages touched by RSP transfers, listed on standard error when
// RSPDMATRACE is set: each page once, the first 64 distinct pages, then one line
// saying the list stops. Each kind of transfer keeps a trace of its own.
#include <cstdint>

namespace rsp {

bool dma_trace_enabled();

class DmaPageTrace {
public:
    // Lists the not yet seen pages of `bytes` bytes from RDRAM offset `start`
    // ("reads" or "WRITES" as `kind`); does nothing unless tracing is on.
    void record(const char* kind, uint32_t start, uint32_t bytes);

private:
    static constexpr uint32_t kMaxPages = 64;
    uint32_t pages_[kMaxPages] = {};
    uint32_t count_ = 0;
    bool full_ = false;
};

}  // namespace rsp
