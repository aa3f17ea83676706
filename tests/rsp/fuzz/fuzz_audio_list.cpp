// The audio microcode's command lists under libFuzzer. The input is a command list
// (big-endian words, as the game writes them); it is placed at RDRAM 0x100000 and
// run by aspMain as one task whose data size is the list's length, at most
// kMaxListBytes. Before each input DMEM holds the tests' synthetic microcode data
// and the 8 MB of RDRAM are cleared, so an input runs the same each time. The
// microcode's transfers are kept to RDRAM and DMEM by their own bounds; whatever
// the list names (segments, buffers, counts, states) comes from the input.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "rsp/asp_main.h"
#include "rsp/rsp_dma.h"
#include "rsp/rsp_dmem.h"
#include "tests/rsp/asp_support.h"

namespace {

constexpr uint32_t kListAddr = 0x100000;
// A list longer than this is cut: 1024 commands, above any task the game makes.
constexpr size_t kMaxListBytes = 0x2000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const asptest::BeMem microcode = asptest::synthetic_microcode_data();
    static cvtest::RdramFixture memory;
    uint8_t* rdram = memory.rdram();
    std::fill(rdram, rdram + rsp::kRdramBytes, uint8_t{0});
    asptest::put_dmem(microcode);
    const size_t length = std::min(size, kMaxListBytes);
    for (size_t i = 0; i < length; ++i) asptest::rd_set_u8(rdram, kListAddr + static_cast<uint32_t>(i), data[i]);
    rsp::dmem_set_u32(0xFF0, kListAddr);
    rsp::dmem_set_u32(0xFF4, static_cast<uint32_t>(length));
    aspMain(rdram, 0);
    return 0;
}
