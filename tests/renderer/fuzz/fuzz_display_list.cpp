// libFuzzer target: arbitrary bytes as a display list (and as a raw RDP list) in
// an 8 MB RDRAM, walked through the F3DEX2 slot with every handler there is. The
// first 64 bytes choose the segment bases and which walk runs; the rest is the
// list at 0x1000, followed in RDRAM by its own copy at every 64 KB so that calls
// and branches land on more commands. Built with -DCV_FUZZ=ON -DCV_SANITIZE=address
// and clang; see renderer/README.md for the command. The loads the list recorded
// are replayed into TMEM at the end.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>
#include <xxhash.h>

#include "renderer/display_lists/processor/display_list_processor.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/rsp.h"
#include "renderer/display_lists/state/state.h"
#include "runtime/rdram.h"

namespace {

const VE64::GBIDescription kBuild{"F3DEX2 fuzz build", VE64::GBIFamily::F3DEX2, false, false, false, false, false};
constexpr uint32_t kText = 0x7F0000, kData = 0x7F8000, kSize = 0x100, kList = 0x1000;

struct Harness {
    Harness() : rdram(vuderu::kRdramSize, 0) {
        for (uint32_t i = 0; i < 0x10000; ++i) rdram[kText + i] = static_cast<uint8_t>(i * 131 + 7);
        std::vector<VE64::GBIDatabaseEntry> text{{kSize, XXH3_64bits(rdram.data() + kText, kSize), {&kBuild}}};
        std::vector<VE64::GBIDatabaseEntry> data{{kSize, XXH3_64bits(rdram.data() + kData, kSize), {&kBuild}}};
        processor = std::make_unique<VE64::DisplayListProcessor>(std::move(text), std::move(data));
        state = std::make_unique<VE64::State>(rdram.data(), &miIntr, nullptr);
        processor->setState(state.get());
        processor->setCommandBudget(1u << 16);
        VE64::ComponentLinks links;
        links.displayListProcessor = processor.get();
        state->setup(links);
    }
    std::vector<uint8_t> rdram;
    uint32_t miIntr = 0;
    std::unique_ptr<VE64::DisplayListProcessor> processor;
    std::unique_ptr<VE64::State> state;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness h;
    if (size < 64) return 0;
    VE64::State& s = *h.state;
    s.reset();
    s.workload().begin(0);
    s.framebufferManager = VE64::FramebufferManager();  // a fresh set of framebuffers per input
    s.rdp()->pendingCommandBytes = s.rdp()->pendingCommandRemaining = 0;
    h.processor->setExtendedOpcode(0);
    h.processor->loadUcodeGBI(kText, kData, true);  // also restores the F3DEX2 slot after a switch
    for (uint32_t i = 0; i < 16; ++i) {
        uint32_t base;
        std::memcpy(&base, data + 4 * i, 4);
        s.rsp()->setSegment(i, base & 0x00FFFFF8u);
    }
    const uint8_t mode = data[0];
    s.extendedAddressing = mode & 0x10;
    const size_t listBytes = std::min<size_t>(size - 64, 0xF000);
    for (uint32_t copy = kList; copy + listBytes < kText; copy += 0x10000)
        std::memcpy(h.rdram.data() + copy, data + 64, listBytes);
    if (mode & 1) {
        // Two submissions with the split where the input says.
        const uint32_t split = kList + static_cast<uint32_t>(data[1] % (listBytes + 1));
        h.processor->processRDPList(kList, kList, split);
        h.processor->processRDPList(split, split, kList + static_cast<uint32_t>(listBytes));
    } else {
        h.processor->processDisplayList(kList);
    }
    // The recorded loads' TMEM bytes, as the workload's textures would be made.
    s.rdp()->replayLoads(s.workload().drawData.loadOperations);
    return 0;
}
