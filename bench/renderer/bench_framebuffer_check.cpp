// The RDRAM check that runs at the start of every display list: every tracked
// framebuffer's drawn bytes are hashed and compared with the last hash.
//
// ThreeFramebuffers: three 640x480 16-bit framebuffers, none changed (goal under
// 0.2 ms). TrackedFramebuffers/N: N framebuffers of the sizes a frame keeps
// (three 640x480 16-bit colour images, their depth image and small 32-bit
// off-screen images), one changed each iteration (goal under 1 ms per frame).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "renderer/frame/framebuffer_manager.h"
#include "runtime/rdram.h"

namespace {

struct Image {
    uint32_t address;
    uint8_t siz;
    uint32_t width, height;
};

void track(VE64::FramebufferManager& manager, const Image& image) {
    VE64::Framebuffer& fb = manager.get(image.address, image.siz, image.width, image.height);
    fb.RAMBytes = fb.imageRowBytes(image.width) * image.height;
}

std::vector<uint8_t> makeRdram() {
    std::vector<uint8_t> rdram(vuderu::kRdramSize);
    for (size_t i = 0; i < rdram.size(); ++i) rdram[i] = static_cast<uint8_t>(i * 2654435761u >> 24);
    return rdram;
}

void ThreeFramebuffers(benchmark::State& state) {
    std::vector<uint8_t> rdram = makeRdram();
    VE64::FramebufferManager manager;
    for (uint32_t i = 0; i < 3; ++i) track(manager, {0x100000 + i * 0x100000, 2, 640, 480});
    std::vector<VE64::Framebuffer*> changed;
    manager.collectChangedRAM(rdram.data(), changed, true);
    for (auto _ : state) {
        manager.collectChangedRAM(rdram.data(), changed, true);
        benchmark::DoNotOptimize(changed.data());
    }
    if (!changed.empty()) state.SkipWithError("an unchanged framebuffer was reported");
    state.SetBytesProcessed(int64_t(state.iterations()) * 3 * 640 * 480 * 2);
}
BENCHMARK(ThreeFramebuffers)->Unit(benchmark::kMicrosecond);

void TrackedFramebuffers(benchmark::State& state) {
    std::vector<uint8_t> rdram = makeRdram();
    VE64::FramebufferManager manager;
    const uint32_t count = static_cast<uint32_t>(state.range(0));
    uint64_t bytes = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const Image image = i < 4 ? Image{0x100000 + i * 0x96000, 2, 640, 480}
                                  : Image{0x500000 + (i - 4) * 0x10000, 3, 64, 64};
        track(manager, image);
        bytes += ((image.width << image.siz) >> 1) * image.height;
    }
    std::vector<VE64::Framebuffer*> changed;
    manager.collectChangedRAM(rdram.data(), changed, true);
    uint8_t tick = 0;
    for (auto _ : state) {
        rdram[0x100000 + 1234] = ++tick;  // the CPU wrote one pixel
        manager.collectChangedRAM(rdram.data(), changed, true);
        benchmark::DoNotOptimize(changed.data());
    }
    if (changed.size() != 1) state.SkipWithError("one changed framebuffer expected");
    state.SetBytesProcessed(int64_t(state.iterations() * bytes));
}
BENCHMARK(TrackedFramebuffers)->Arg(4)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace
