// PI DMA of 1 MiB from the stored dump into RDRAM, beside a plain memcpy of the
// same size (the limit for a copy on this machine).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "runtime/rdram_window.h"
#include "runtime/rom_image.h"
#include "services/pi_dma.h"

namespace {

constexpr size_t kSize = 1 << 20;

void BM_PiDmaRomRead1MiB(benchmark::State& state) {
    std::vector<uint8_t> rom(16u << 20);
    for (size_t i = 0; i < rom.size(); ++i) rom[i] = static_cast<uint8_t>(i * 13);
    vuderu::set_rom_image(std::move(rom));
    uint8_t* rdram = vuderu::reserve_rdram_window();
    const uint32_t ram = 0x80100000u + static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        vuderu::do_rom_read(rdram, ram, vuderu::kPiRomBase + 0x1000u, kSize);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
    vuderu::release_rdram_window(rdram);
}
BENCHMARK(BM_PiDmaRomRead1MiB)->Arg(0)->Arg(1);  // word-aligned and unaligned RAM address

void BM_Memcpy1MiB(benchmark::State& state) {
    std::vector<uint8_t> src(kSize, 7), dst(kSize);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), kSize);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}
BENCHMARK(BM_Memcpy1MiB);

}  // namespace
