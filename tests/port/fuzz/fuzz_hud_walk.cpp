// The HUD inspector's walker and rewrite under libFuzzer, over an 8 MB RDRAM the
// input fills: the first 64 bytes are sixteen segment bases (little-endian, the
// first byte's low bits also choosing the walks), the rest is a display list at
// 0x100000, copied again at every MiB up to the rewrite's buffers, so that calls
// and branches land on more commands. Each input is walked in element mode with
// the overscan snap written into RDRAM, in census mode, and rewritten with every
// element the walk found classified (the class from the input), as the Gfx
// thread does before each task.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "port/hud/display_list_walker.h"
#include "port/hud/hud_classes.h"
#include "port/hud/hud_rewrite.h"
#include "runtime/rdram.h"

namespace {

constexpr uint32_t kList = 0x100000, kListBytes = 0xF000, kCopyStep = 0x100000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<uint8_t> rdram(vuderu::kRdramSize, 0);
    if (size < 64) return 0;
    const size_t list_bytes = std::min<size_t>(size - 64, kListBytes);
    for (uint32_t copy = kList; copy + kListBytes <= cv::hud::HudRewrite::kBufferA; copy += kCopyStep) {
        std::memset(rdram.data() + copy, 0, kListBytes);
        std::memcpy(rdram.data() + copy, data + 64, list_bytes);
    }
    std::memset(rdram.data() + cv::hud::HudRewrite::kBufferA, 0, 2 * cv::hud::HudRewrite::kCapacity);
    uint32_t segments[16];
    std::memcpy(segments, data, sizeof segments);
    const uint8_t mode = data[0];
    const uint32_t start = 0x80000000u | kList;

    // A walk's budget of 64 Ki commands here (the program's is RDRAM's million):
    // a list that fans out to the limit costs the fuzzer a fraction of a second
    // an input otherwise, and the paths to the limit are the same.
    cv::hud::DisplayListPass elements(rdram.data(), (mode & 1) ? rdram.data() : nullptr, true);
    std::copy(segments, segments + 16, elements.segments);
    elements.budget = 1 << 16;
    elements.walk(start, 0);
    cv::hud::DisplayListPass census(rdram.data(), nullptr, false);
    std::copy(segments, segments + 16, census.segments);
    census.budget = 1 << 16;
    census.walk(start, 0);

    cv::hud::clear_overrides();
    int32_t hud_class = (mode >> 1) % cv::hud::kHudClassCount;
    for (const cv::hud::PassElement& e : elements.elements) {
        cv::hud::set_override(e.key, hud_class);
        hud_class = (hud_class + 1) % cv::hud::kHudClassCount;
    }
    std::vector<uint32_t> shadow;
    cv::hud::HudRewrite rewrite(rdram.data(), (mode & 0x10) ? cv::hud::HudRewrite::kBufferB
                                                            : cv::hud::HudRewrite::kBufferA,
                                shadow);
    std::copy(segments, segments + 16, rewrite.segments);
    rewrite.copy_list(start, 0);
    return 0;
}
