// BPS patches under the fuzzer: the input is the patch, applied to a fixed
// 4 KiB source (the seeds are patches of that source).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "runtime/mods/bps_patch.h"
#include "tests/fuzz/fuzz_sources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<uint8_t> source = cvfuzz::bps_source();
    std::vector<uint8_t> output;
    vuderu::mods::apply_bps_patch(source, std::span<const uint8_t>(data, size), output);
    return 0;
}
