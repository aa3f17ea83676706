#include "runtime/rsp_tasks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/rdram.h"

namespace vuderu {
namespace {

constexpr uint32_t kTaskDmemOffset = 0xFC0;
constexpr uint32_t kUcodeDataBytes = 0xF80;
constexpr unsigned kMaxClampReports = 8;
constexpr size_t kMaxTracedPages = 64;

RspMicrocodeChooser g_chooser = nullptr;

// Only the SP task thread runs tasks, so these are its alone.
unsigned g_clamp_reports = 0;
uint32_t g_traced_pages[kMaxTracedPages];
size_t g_traced_count = 0;
bool g_trace_full = false;

bool dma_trace_enabled() {
    static const bool enabled = std::getenv("RSPDMATRACE") != nullptr;
    return enabled;
}

void trace_pages(uint32_t start, uint32_t bytes) {
    const uint32_t first = start / 4096;
    const uint32_t last = bytes == 0 ? first : (start + bytes - 1) / 4096;
    for (uint32_t page = first; page <= last && !g_trace_full; ++page) {
        if (std::find(g_traced_pages, g_traced_pages + g_traced_count, page) != g_traced_pages + g_traced_count)
            continue;
        if (g_traced_count == kMaxTracedPages) {
            std::fprintf(stderr, "[rsp] dma trace: more than 64 distinct pages; no longer listing\n");
            g_trace_full = true;
            break;
        }
        g_traced_pages[g_traced_count++] = page;
        std::fprintf(stderr, "[rsp] dma trace: %s RDRAM page 0x%08X..0x%08X\n", "reads", page * 4096,
                     page * 4096 + 4095);
    }
}

}  // namespace

void set_rsp_microcode_chooser(RspMicrocodeChooser chooser) { g_chooser = chooser; }

void init_rsp_constants() { rsp_fill_constant_tables(); }

bool run_rsp_task(uint8_t* rdram, const OSTask* task) {
    if (task == nullptr) {
        std::fprintf(stderr, "[rsp] ERROR: RSP task without a task record; not run\n");
        return false;
    }
    RspUcodeFunc* ucode = g_chooser != nullptr ? g_chooser(task) : nullptr;
    if (ucode == nullptr) {
        std::fprintf(stderr, "No registered RSP ucode for %u (returned `nullptr`)\n", task->type);
        return false;
    }

    std::memcpy(rsp_dmem + kTaskDmemOffset, task, sizeof(OSTask));

    const uint32_t data = task->ucode_data & 0x00FFFFF8u;
    uint32_t bytes = kUcodeDataBytes;
    if (data >= kRdramSize || data > kRdramSize - kUcodeDataBytes) {
        bytes = data >= kRdramSize ? 0 : kRdramSize - data;
        if (g_clamp_reports < kMaxClampReports) {
            ++g_clamp_reports;
            std::fprintf(stderr,
                         "[rsp] ERROR: microcode DMA %s RDRAM 0x%08X..0x%08X runs past the %u MB of RDRAM an "
                         "N64 has; keeping %u of %u bytes and discarding the rest%s\n",
                         "from", data, data + kUcodeDataBytes, 8u, bytes, kUcodeDataBytes,
                         g_clamp_reports == kMaxClampReports ? " (further occurrences not reported)" : "");
        }
    }
    if (dma_trace_enabled()) trace_pages(data, bytes);

    // Whole words from a word-aligned address: the host-word order carries over.
    std::memcpy(rsp_dmem, rdram + data, bytes);

    const RspExitReason reason = ucode(rdram, task->ucode);
    if (reason == RspExitReason::Broke) return true;
    std::fprintf(stderr, "RSP ucode %u exited unexpectedly. exit_reason: %i\n", task->type,
                 static_cast<int>(reason));
    return false;
}

}  // namespace vuderu
