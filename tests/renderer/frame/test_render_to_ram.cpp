// Rendered framebuffers written back into RDRAM: the rows stay inside the
// framebuffer's height and inside the 8 MB, whatever address the game gave.
#include <gtest/gtest.h>

#include <vector>

#include "renderer/display_lists/state/state.h"
#include "runtime/rdram.h"
#include "tests/renderer/frame/framebuffer_gpu_fixture.h"

namespace frametest {
namespace {

using VE64::Framebuffer;
using VE64::RenderTarget;
using VE64::RenderWorkerExecution;

class RenderToRAM : public FramebufferGpuTest {};

TEST_F(RenderToRAM, WriteBackStopsAtTheEndOfRDRAMAndAtTheFramebuffersRows) {
    constexpr uint32_t W = 16, H = 8, kRowBytes = W * 2;
    constexpr uint32_t kGuard = 0x2000;
    const uint32_t end = vuderu::kRdramSize;
    struct Case {
        const char* name;
        uint32_t address;
        uint32_t rows;         // asked for
        uint32_t writtenRows;  // rows that land in RDRAM
    };
    const std::vector<Case> cases = {
        {"inside", 0x100000, H, H},
        {"more rows than the framebuffer has", 0x100000, H + 4, H},
        {"the last three rows past the end", end - 5 * kRowBytes, H, 5},
        {"starts past the end", end + 0x100, H, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rdram.assign(end + kGuard, 0xCC);  // RDRAM and, past it, bytes that must survive
        manager = std::make_unique<VE64::FramebufferManager>();
        Framebuffer& fb = manager->get(c.address, 2, W, H);
        fb.RAMBytes = kRowBytes * H;
        fb.drawCounters[3] = 1;  // no dither: the cleared target is opaque black, 0x0001
        RenderTarget target(c.address, RenderTarget::kUsageColor, {}, false);
        ASSERT_TRUE(target.resize(worker.get(), W, H));
        target.resolutionScale = {1.0f, 1.0f, 0.0f, 0.0f};
        {
            RenderWorkerExecution execution(worker.get());
            target.clearColorTarget(worker.get());
            fb.readback(worker.get(), &target, W, 0, H, 0, 0, library.get());
        }
        VE64::writeFramebufferBack(rdram.data(), fb, W, c.rows);
        for (uint32_t i = 0; i < end + kGuard; i += 2) {
            const bool written = i >= c.address && i < c.address + c.writtenRows * kRowBytes && i < end;
            ASSERT_EQ(readN64(rdram, i, 2), written ? 0x0001u : 0xCCCCu) << "byte " << std::hex << i;
        }
    }
}

}  // namespace
}  // namespace frametest
