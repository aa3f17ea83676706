// The Controller Pak under libFuzzer: the input's first four bytes (little-endian)
// give the length of the pak file, the file follows, and the rest is a series of
// 64-byte SI frames. The file is "controller_pak_1.pak" of a folder of its own;
// the pak is loaded from it (checked, kept aside when damaged, formatted anew)
// and every frame is sent to the SI transfer routine, then fetched, as the
// game does: block reads, writes, probes, status requests. The images are then
// flushed back to the folder.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "tests/fuzz/process_folder.h"
#include "port/controller_pak.h"
#include "runtime/exit_actions.h"
#include "runtime/rdram.h"
#include "tests/port/fresh_port_system.h"
#include "tests/support/rdram_fixture.h"

namespace {

constexpr uint32_t kFrame = 0x80100000;
constexpr size_t kFrameSize = 64;
// At most this many frames of one input are sent (each may touch the file).
constexpr size_t kMaxFrames = 64;

void send(uint8_t* rdram, uint32_t direction) {
    vuderu_context ctx{};
    ctx.r4 = direction;
    ctx.r5 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(kFrame)));
    cv::pak_si_raw_dma(rdram, &ctx);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const cvfuzz::ProcessFolder place("pak");
    const std::filesystem::path& folder = place.path();
    if (folder.empty()) return 0;
    static cvtest::RdramFixture memory;
    if (size < 4) return 0;
    const size_t declared = uint32_t{data[0]} | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 |
                            uint32_t{data[3]} << 24;
    const size_t file_size = std::min(declared, size - 4);
    std::error_code ec;
    place.clear();
    std::ofstream(folder / "controller_pak_1.pak", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 4), static_cast<std::streamsize>(file_size));
    // Each input is a new run: setting the folder adds the pak's exit action again,
    // so the earlier runs' actions are forgotten first.
    vuderu::detail::reset_exit_actions();
    static cvtest::FreshPortSystem port;
    port.renew();
    cv::pak_set_folder(folder);
    const uint8_t* frames = data + 4 + file_size;
    const size_t frame_bytes = size - 4 - file_size;
    uint8_t* rdram = memory.rdram();
    for (size_t at = 0, sent = 0; at < frame_bytes && sent < kMaxFrames; at += kFrameSize, ++sent) {
        for (uint32_t i = 0; i < kFrameSize; ++i) {
            vuderu::store_u8(rdram, kFrame + i, at + i < frame_bytes ? frames[at + i] : 0xFE);
        }
        send(rdram, 1);
        send(rdram, 0);
    }
    cv::pak_flush();
    return 0;
}
