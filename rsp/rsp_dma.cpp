#include "rsp/rsp_dma.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/log.h"
#include "rsp/dma_page_trace.h"
#include "rsp/rsp_dmem.h"

namespace rsp {
namespace {

constexpr uint32_t kMaxCutReports = 8;

uint32_t g_cut_reports = 0;

DmaPageTrace g_trace;

// Bytes of a transfer of n bytes from s that lie inside RDRAM; reports a cut.
uint32_t bound_transfer(const char* direction, uint32_t s, uint32_t n) {
    const uint32_t room = s < kRdramBytes ? kRdramBytes - s : 0;
    if (n <= room) return n;
    if (g_cut_reports < kMaxCutReports) {
        ++g_cut_reports;
        cvlog::log(cvlog::Rsp,
                   "ERROR: microcode DMA %s RDRAM 0x%08X..0x%08X runs past the %u MB of RDRAM an N64 "
                   "has; keeping %u of %u bytes and discarding the rest%s",
                   direction, s, s + n, 8u, room, n,
                   g_cut_reports == kMaxCutReports ? " (further occurrences not reported)" : "");
    }
    return room;
}

// A run of whole words between the two memories: sixteen bytes at a time, then
// the last words. The runs are short (a voice's state, a few ADPCM frames), where
// a block copy's start-up would cost more than the copy.
inline void copy_words(uint8_t* to, const uint8_t* from, uint32_t n) {
    uint32_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), v);
    }
#endif
    for (; i < n; i += 4) std::memcpy(to + i, from + i, 4);
}

}  // namespace

uint32_t dma_cut_reports() { return g_cut_reports; }

void dma_read(uint8_t* rdram, uint32_t dmem_addr, uint32_t rdram_addr, uint32_t length_reg) {
    const uint32_t n = length_reg + 1;
    const uint32_t s = rdram_addr & 0xFFFFF8;
    const uint32_t kept = bound_transfer("from", s, n);
    g_trace.record("reads", s, kept);
    // Bytes copied earlier than the last 4096 are overwritten by later ones.
    // (Rounded down to a word, so that word runs stay aligned.)
    uint32_t i = kept > kDmemSize ? (kept - kDmemSize) & ~3u : 0;
    if ((dmem_addr & 3) == 0) {
        // Both memories keep words in host order, so word-aligned runs copy as words.
        while (kept - i >= 4) {
            const uint32_t d = (dmem_addr + i) & kDmemMask;
            const uint32_t run = std::min<uint32_t>((kept - i) & ~3u, kDmemSize - d);
            copy_words(dmem + d, rdram + s + i, run);
            i += run;
        }
    }
    for (; i < kept; ++i) dmem_set_u8(dmem_addr + i, rdram[(s + i) ^ 3]);
}

void dma_write(uint8_t* rdram, uint32_t dmem_addr, uint32_t rdram_addr, uint32_t length_reg) {
    const uint32_t n = length_reg + 1;
    const uint32_t s = rdram_addr & 0xFFFFF8;
    const uint32_t kept = bound_transfer("to", s, n);
    g_trace.record("WRITES", s, kept);
    uint32_t i = 0;
    if ((dmem_addr & 3) == 0) {
        while (kept - i >= 4) {
            const uint32_t d = (dmem_addr + i) & kDmemMask;
            const uint32_t run = std::min<uint32_t>((kept - i) & ~3u, kDmemSize - d);
            copy_words(rdram + s + i, dmem + d, run);
            i += run;
        }
    }
    for (; i < kept; ++i) rdram[(s + i) ^ 3] = dmem_u8(dmem_addr + i);
}

}  // namespace rsp
