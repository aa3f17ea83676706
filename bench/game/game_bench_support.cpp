/*
 * Runs single game routines on an emulated machine for the benchmarks. Constructing a GameMachine
 * clears the shared function map and fills it with the boot routines and a host-side cartridge
 * read. After that, run() places its arguments as the MIPS o32 convention wants them, looks the
 * routine up by address and calls it. The cartridge image and its byte counter are function-local
 * statics, so one copy serves all machines.
 */
#include "bench/game/game_bench_support.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "game/boot_section.h"
#include "runtime/function_map.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"
#include "runtime/rdram_bytes.h"

namespace gamebench {

std::vector<uint8_t>& bench_rom() {
    static std::vector<uint8_t> rom;
    return rom;
}

uint64_t& bench_rom_bytes_read() {
    static uint64_t bytes = 0;
    return bytes;
}

void d_to_ull(uint8_t*, vuderu_context* ctx) {
    const double d = ctx->f12.d;
    // The bound is 2^64, which a double holds exactly. NaN fails both comparisons and so takes the
    // fallback value, as -0.5 does.
    const uint64_t v = d >= 0.0 && d < 18446744073709551616.0 ? static_cast<uint64_t>(d) : 0x7FFFFFFFFFFFFFFFull;
    ctx->r2 = static_cast<uint32_t>(v >> 32);
    ctx->r3 = static_cast<uint32_t>(v);
}

namespace {
void rom_read(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t from = static_cast<uint32_t>(ctx->r4), to = static_cast<uint32_t>(ctx->r5),
                   size = static_cast<uint32_t>(ctx->r6);
    const auto& rom = bench_rom();
    bench_rom_bytes_read() += size;
    // Whole words, one byte swap each, as the port's PI transfers copy.
    const size_t n = from < rom.size() ? std::min<size_t>(size, rom.size() - from) : 0;
    vuderu::copy_to_rdram(rdram, to - vuderu::kRdramVramBase, rom.data() + from, n);
}
}  // namespace

GameMachine::GameMachine() : rdram(vuderu::kRdramSize, 0) {
    std::memset(&ctx, 0, sizeof ctx);
    ctx.r29 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(0x807FF000)));
    // The map is global: routines registered for an earlier machine are gone after this.
    vuderu::overlays::function_map.clear();
    for (const auto& row : game::boot_section_routines())
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::kBootVram + row.offset), row.func);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(0x80001FE8), rom_read);
}

uint32_t GameMachine::run(uint32_t vram, std::initializer_list<uint32_t> args) {
    const uint32_t sp = 0x807FF000 - 0x40;
    ctx.r29 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(sp)));
    std::size_t i = 0;
    // The first four words go to r4 to r7, sign-extended; the fifth lands at sp + 0x10, the sixth
    // at sp + 0x14.
    for (uint32_t w : args) {
        if (i < 4)
            (&ctx.r4)[i] = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(w)));
        else
            vuderu::store_u32(rdram.data(), sp + 0x10 + 4 * static_cast<uint32_t>(i - 4), w);
        ++i;
    }
    get_function(static_cast<int32_t>(vram))(rdram.data(), &ctx);
    return static_cast<uint32_t>(ctx.r2);
}

}  // namespace gamebench
