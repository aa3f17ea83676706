// Mount and check of a full Controller Pak (123 pages in 16 files) through the
// game's pak routines and the port's pak emulation.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "bench/game/game_bench_support.h"
#include "game/sdk/pak_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/vram/sdk.h"
#include "port/controller_pak.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"
#include "tests/port/fresh_port_system.h"

namespace {

// r2 carries the return value, so osRecvMesg reports success without waiting and osGetCount stays
// at 0.
void returns_zero(uint8_t*, vuderu_context* ctx) { ctx->r2 = 0; }

// A one-bank pak whose 123 data pages belong to 16 files (15 of 8 pages, one of 3).
std::array<uint8_t, cv::kPakImageSize> full_pak() {
    auto image = cv::pak_formatted_image();
    uint32_t page = 5;
    for (uint32_t f = 0; f < 16; ++f) {
        const uint32_t pages = f < 15 ? 8 : 3;
        // Sixteen entries of 32 bytes fill 0x300 to 0x4FF, right up to page 5 at 0x500, where the
        // data begins.
        uint8_t* e = image.data() + 0x300 + 32 * f;
        e[0] = 'N', e[1] = 'C', e[2] = 'V', e[3] = 'E', e[4] = 0x33, e[5] = 0x34;
        e[6] = 0, e[7] = static_cast<uint8_t>(page), e[8] = 0x02, e[0x10] = static_cast<uint8_t>('A' + f);
        for (uint32_t i = 0; i < pages; ++i, ++page) {
            // A link of 1 ends a chain. File 0 runs from page 5 to 12, and page 12 holds 1; file
            // 15 starts at 5 + 120 = 125 and runs 125, 126, 127.
            const uint16_t next = i + 1 < pages ? static_cast<uint16_t>(page + 1) : 1;
            image[0x100 + 2 * page] = static_cast<uint8_t>(next >> 8);
            image[0x100 + 2 * page + 1] = static_cast<uint8_t>(next);
            for (uint32_t b = 0; b < 256; ++b) image[page * 256 + b] = static_cast<uint8_t>(f + b);
        }
    }
    uint32_t sum = 0;
    // Byte 10 is the link of page 5, the first data page. The links must be complete by now: they
    // add up to 7094, and the low byte, 182, is kept.
    for (uint32_t i = 10; i < 256; ++i) sum += image[0x100 + i];
    image[0x101] = static_cast<uint8_t>(sum);
    // Copied once the checksum is in place, so that both index pages are identical.
    std::copy(image.begin() + 0x100, image.begin() + 0x200, image.begin() + 0x200);
    return image;
}

void BM_PakMountFull(benchmark::State& state) {
    char folder_template[] = "/tmp/cv_bench_pak_XXXXXX";
    // mkdtemp fills in the X characters in place, so the template must be a writable array that
    // outlives folder.
    const char* folder = mkdtemp(folder_template);
    if (folder == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const auto image = full_pak();
    // The unnamed stream closes at the end of this statement, so the image is written out before
    // the first mount.
    std::ofstream(std::filesystem::path(folder) / "controller_pak_1.pak", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), image.size());
    const cvtest::FreshPortSystem port;  // the pak folder and images of this run
    cv::pak_set_folder(folder);

    gamebench::GameMachine m;
    for (uint32_t vram : {game::vram::osCreateMesgQueue, game::vram::osSendMesg, game::vram::osRecvMesg,
                          game::vram::osGetCount}) {
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram), returns_zero);
    }
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::vram::si_raw_dma), cv::pak_si_raw_dma);
    constexpr uint32_t kRecord = 0x80160000, kQueue = 0x80180000;
    uint32_t result = 0;
    for (auto _ : state) {
        result = m.run(game::vram::pak_fs_init, {kQueue, kRecord, 0});
        benchmark::DoNotOptimize(result);
    }
    // Looks at the last mount only; the low two bits of the record's first word must be exactly
    // 01, so 11 fails too.
    if (result != 0 || (vuderu::load_u32(m.rdram.data(), kRecord) & 0x03) != 0x01) {
        state.SkipWithError("the full pak did not mount clean");
    }
    // Reached after a failed check as well, since SkipWithError does not return.
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PakMountFull)->Unit(benchmark::kMicrosecond);

}  // namespace
