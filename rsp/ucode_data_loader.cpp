/*
 * Cuts the fixed-size block of microcode data to what RDRAM holds, reports the cut, traces the
 * source pages and copies the rest to the start of DMEM.
 */
#include "rsp/ucode_data_loader.h"

#include <cstdio>
#include <cstring>

#include "common/log.h"
#include "rsp/rsp_dmem.h"

namespace rsp {
namespace {

constexpr uint32_t kRdramSize = 0x800000;
constexpr uint32_t kUcodeDataBytes = 0xF80;
constexpr unsigned kMaxClampReports = 8;

}  // namespace

void UcodeDataLoader::load(uint8_t* rdram, uint32_t address) {
    const uint32_t data = address & 0x00FFFFF8u;
    uint32_t bytes = kUcodeDataBytes;
    // The last start that fits whole is 0x7FF080. From 0x7FF800 only 0x800 bytes remain, so 2048
    // of 3968 are kept; at 0x800000 or above none are, and DMEM keeps its contents.
    if (data >= kRdramSize || data > kRdramSize - kUcodeDataBytes) {
        bytes = data >= kRdramSize ? 0 : kRdramSize - data;
        if (clamp_reports_ < kMaxClampReports) {
            ++clamp_reports_;
            cvlog::log(cvlog::Rsp,
                       "ERROR: microcode DMA %s RDRAM 0x%08X..0x%08X runs past the %u MB of RDRAM an "
                       "N64 has; keeping %u of %u bytes and discarding the rest%s",
                       "from", data, data + kUcodeDataBytes, 8u, bytes, kUcodeDataBytes,
                       clamp_reports_ == kMaxClampReports ? " (further occurrences not reported)" : "");
        }
    }
    trace_.record("reads", data, bytes);
    // Whole words from a word-aligned address: the host-word order carries over.
    std::memcpy(dmem, rdram + data, bytes);
}

}  // namespace rsp
